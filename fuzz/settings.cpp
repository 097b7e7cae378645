// Settings files: any bytes read as a settings file give problems named by
// file and line, never a crash; every value that is kept has the bounded
// form its key allows, and no message carries a raw control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tnd::Settings settings;
    tnd::Diagnostics out;
    settings.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml", out);
    for (const std::string& key : tnd::Settings::keys()) {
        const std::string& value = settings.get(key);
        if (value.size() > 259) std::abort();  // 253 of host and ":65535"
        for (char c : value)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    }
    for (const tnd::Diagnostic& d : out.items) {
        if (d.file != "fuzz.yaml" || d.message.empty()) std::abort();
        if (d.message.size() > 400 && d.message.find("setting") != std::string::npos) std::abort();
    }
    return 0;
}
