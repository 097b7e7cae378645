#pragma once

#include <cstdint>
#include <span>

namespace tnd {

// The CRC-32 of bytes as zlib computes it (reflected polynomial 0xEDB88320):
// it catches every change of up to 32 neighbouring bits and any other
// change but for one in 2^32. Save codes and save copies carry it.
uint32_t crc32(std::span<const uint8_t> bytes);

}  // namespace tnd
