/*
 * Hashes a copy's encoded bytes into eight hex digits; stamp and checkAndStrip share that one
 * calculation, so a stamped copy matches only while its content encodes to the same bytes.
 */
#include "save/SaveChecksum.h"

#include <cstdio>

#include "core/RecordKeys.h"
#include "engine/data/Amf3.h"
#include "engine/data/Crc32.h"

namespace tnd {

std::string SaveChecksum::of(const Value& copy) {
    const Value* content = &copy;
    Value without;
    if (copy.has(rec::mfo_checksum.name)) {
        without = copy;
        without.dict().erase(std::string(rec::mfo_checksum.name));
        content = &without;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", crc32(Amf3::encode(*content)));
    return text;
}

void SaveChecksum::stamp(Value& copy) {
    std::string checksum = of(copy);
    copy[rec::mfo_checksum.name] = Value(std::move(checksum));
}

SaveChecksum::Check SaveChecksum::checkAndStrip(Value& copy) {
    if (!copy.has(rec::mfo_checksum.name)) return Check::Absent;
    Value stored = copy.get(rec::mfo_checksum.name);
    // The key goes on a mismatch as well; stored was taken before, so the comparison below still
    // has it.
    copy.dict().erase(std::string(rec::mfo_checksum.name));
    // A key of another kind is damage too.
    return stored.kind() == Value::Kind::Text && stored.text() == of(copy) ? Check::Matches : Check::Mismatch;
}

}  // namespace tnd
