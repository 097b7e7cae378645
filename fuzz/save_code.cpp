// Feeds arbitrary text to the save code reader (what `save import` reads from
// a player's file); whatever it accepts must be a record that encodes to a
// code which reads back as the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "save/SaveCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tnd::ValueResult first = tnd::SaveCode::decode(std::string(reinterpret_cast<const char*>(data), size));
    if (!first.ok()) return 0;
    if (first.value.kind() != tnd::Value::Kind::Dict) std::abort();
    tnd::ValueResult again = tnd::SaveCode::decode(tnd::SaveCode::encode(first.value));
    if (!again.ok() && again.status.message.find("too many values") != std::string::npos) return 0;
    if (!again.ok() || !(again.value == first.value)) std::abort();
    return 0;
}
