// Feeds arbitrary bytes to the AMF3 decoder; whatever decodes must encode
// and decode again to the same value. (The written form has no object
// references, so a value built from many references may exceed the
// decoder's value budget when read back; that alone is no fault.)
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tnd::ValueResult first = tnd::Amf3::decode(std::span(data, size));
    if (!first.ok()) return 0;
    tnd::ValueResult again = tnd::Amf3::decode(tnd::Amf3::encode(first.value));
    if (!again.ok() && again.status.message.find("too many values") != std::string::npos) return 0;
    if (!again.ok() || !(again.value == first.value)) std::abort();
    return 0;
}
