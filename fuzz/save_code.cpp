// Feeds arbitrary input to the save code reader (what `save import` reads
// from a player's file) and to what lies behind the checksums. The first
// byte chooses: even, the rest is the text of a code; odd, the rest is the
// AMF3 bytes of a record, wrapped into a code with its checksum fixed, so
// that the mutations reach the decoder and the sanitising behind it. Then:
// whatever is accepted must be a record that encodes to a code which reads
// back as the same record; a stored copy of it must fit its own checksum;
// sanitising must give a record that survives a round trip and that a
// second sanitising leaves unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "save/SaveChecksum.h"
#include "save/SaveCode.h"
#include "save/SaveRecord.h"

namespace {

bool tooManyValues(const tnd::ValueResult& r) {
    return !r.ok() && r.status.message.find("too many values") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    bool fixChecksum = data[0] & 1;
    std::string code(reinterpret_cast<const char*>(data + 1), size - 1);
    if (fixChecksum) code = tnd::SaveCode::wrap(std::vector<uint8_t>(data + 1, data + size));

    tnd::ValueResult first = tnd::SaveCode::decode(code);
    if (!first.ok()) return 0;
    if (first.value.kind() != tnd::Value::Kind::Dict) std::abort();
    tnd::ValueResult again = tnd::SaveCode::decode(tnd::SaveCode::encode(first.value));
    if (tooManyValues(again)) return 0;
    if (!again.ok() || !(again.value == first.value)) std::abort();

    tnd::Value copy = first.value;
    tnd::SaveChecksum::stamp(copy);
    if (tnd::SaveChecksum::checkAndStrip(copy) != tnd::SaveChecksum::Check::Matches) std::abort();

    tnd::Value record = first.value;
    tnd::SaveRecord::sanitise(record);
    if (record.kind() != tnd::Value::Kind::Dict) std::abort();
    tnd::Value twice = record;
    tnd::SaveRecord::sanitise(twice);
    if (!(twice == record)) std::abort();
    tnd::ValueResult sanitised = tnd::SaveCode::decode(tnd::SaveCode::encode(record));
    if (tooManyValues(sanitised)) return 0;
    if (!sanitised.ok() || !(sanitised.value == record)) std::abort();
    return 0;
}
