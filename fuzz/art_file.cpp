// Art files: any bytes read as a symbol file must give diagnostics, never a
// crash, and every symbol that loaded must build or refuse with ArtError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/art/ArtLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tnd::Diagnostics out;
    tnd::ArtLibrary library;
    library.addFile("fuzz.yaml", std::string(reinterpret_cast<const char*>(data), size), "/nonexistent", out);
    library.checkReferences("", out);
    for (const auto& [name, def] : library.symbols()) {
        try {
            library.create(name);
        } catch (const tnd::ArtError&) {
        }
    }
    return 0;
}
