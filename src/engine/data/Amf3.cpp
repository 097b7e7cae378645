#include "engine/data/Amf3.h"

#include "engine/data/Amf3Reader.h"
#include "engine/data/Amf3Writer.h"

namespace tnd {

std::vector<uint8_t> Amf3::encode(const Value& value) {
    Amf3Writer writer;
    writer.write(value);
    return writer.take();
}

ValueResult Amf3::decode(std::span<const uint8_t> bytes) {
    Amf3Reader reader(bytes);
    return reader.read();
}

}  // namespace tnd
