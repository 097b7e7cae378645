#pragma once

#include <stdexcept>
#include <string>

namespace tnd {

// Thrown when code asks the art for something it does not have: a symbol that
// was never defined, a part a symbol does not contain, a class the art names
// but code never registered. The message names what was asked for. The game
// catches it at the top and stops with the message; data errors found while
// loading go to Diagnostics instead and never throw.
class ArtError : public std::runtime_error {
public:
    explicit ArtError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tnd
