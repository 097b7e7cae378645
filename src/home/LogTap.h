#pragma once
// STUB (scene branch only).
#include <string>
#include <vector>
#include "engine/art/ArtClip.h"
#include "engine/display/Point.h"
namespace tnd {
class LogTap : public ArtClip {
public:
    void setup(const std::vector<std::string>&, const std::vector<std::string>&, Point) { setX(-3000); }
    void _set() { setX(100); }
    void _set_gem(double x, double) { setX(x); }
    void play_loop() {}
    void _del() { setVisible(false); }
};
}  // namespace tnd
