#include "engine/data/PngEncoder.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace tnd {

namespace {

// An SDL_RWops that writes into a growing byte buffer.
struct MemoryOut {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

MemoryOut& outOf(SDL_RWops* rw) { return *static_cast<MemoryOut*>(rw->hidden.unknown.data1); }

Sint64 memorySize(SDL_RWops* rw) { return static_cast<Sint64>(outOf(rw).bytes.size()); }

Sint64 memorySeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryOut& out = outOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(out.pos) : Sint64(out.bytes.size());
    Sint64 target = base + offset;
    if (target < 0) return SDL_SetError("seek before the start");
    out.pos = static_cast<size_t>(target);
    return target;
}

size_t memoryRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t memoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryOut& out = outOf(rw);
    size_t n = size * count;
    if (out.pos + n > out.bytes.size()) out.bytes.resize(out.pos + n);
    std::memcpy(out.bytes.data() + out.pos, data, n);
    out.pos += n;
    return count;
}

int memoryClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

BytesResult PngEncoder::encodeRgba(const uint8_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0 || pitch < int64_t{width} * 4)
        return {{}, DataStatus::failure(DataError::BadData, "PNG: bad pixel buffer")};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width, height, 32, pitch,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {{}, DataStatus::failure(DataError::Io, std::string("PNG: ") + SDL_GetError())};
    MemoryOut out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {{}, DataStatus::failure(DataError::Io, std::string("PNG: ") + SDL_GetError())};
    }
    rw->size = memorySize;
    rw->seek = memorySeek;
    rw->read = memoryRead;
    rw->write = memoryWrite;
    rw->close = memoryClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0) return {{}, DataStatus::failure(DataError::Io, std::string("PNG: ") + SDL_GetError())};
    return {std::move(out.bytes), DataStatus::success()};
}

}  // namespace tnd
