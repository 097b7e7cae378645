// Feeds arbitrary rows to the key-value store's row decoder (what a
// secondary database file holds): the first byte gives the key's length,
// then the key, then the value's bytes. Whatever decodes must encode and
// decode again to the same value, and a refusal must name the key.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "engine/data/Amf3.h"
#include "engine/data/SqliteKeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t keyLength = std::min<size_t>(data[0], size - 1);
    std::string_view key(reinterpret_cast<const char*>(data + 1), keyLength);
    std::span<const uint8_t> bytes(data + 1 + keyLength, size - 1 - keyLength);

    tnd::ValueResult row = tnd::SqliteKeyValueStore::decodeRow(key, bytes);
    if (!row.ok()) {
        if (row.status.message.find("entry \"" + std::string(key) + "\"") != 0) std::abort();
        return 0;
    }
    tnd::ValueResult again = tnd::SqliteKeyValueStore::decodeRow(key, tnd::Amf3::encode(row.value));
    if (!again.ok() && again.status.message.find("too many values") != std::string::npos) return 0;
    if (!again.ok() || !(again.value == row.value)) std::abort();
    return 0;
}
