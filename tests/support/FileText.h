#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace tnd::test {

// The whole content of a file ("" when it cannot be read).
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tnd::test
