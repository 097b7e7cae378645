#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/ArtClip.h"
#include "engine/display/Point.h"

namespace tnd {

class TextField;

// One of the four texts that rise where the planet was tapped: "+" and the
// tap value (or the gem bubble's value) with its unit. Both texts are
// prepared once; a tap only restarts an entry, cutting short what it showed.
// Shown, it pops wider for a few ticks, narrows back, rises 48 units and
// vanishes on its 24th tick (a gem text, starting one tick later, on its 23rd).
class LogTap : public ArtClip {
public:
    static constexpr int32_t kLastTick = 24;

    void onArtReady() override;
    // normal and gem: a formatted amount (number, unit). home: the on-screen
    // place of the top bar's tap value; the entry rises from a little right
    // of it and above it. Parks the entry off-screen.
    void setup(const std::vector<std::string>& normal, const std::vector<std::string>& gem, Point home);
    // Starts the normal text at home.
    void _set();
    // Starts the gem text at (x, y).
    void _set_gem(double x, double y);
    // One tick while shown.
    void play_loop();
    // Hides the entry.
    void _del();

    TextField* tensu = nullptr;
    TextField* tensu_tani = nullptr;
    int32_t stat = 0;  // 0 idle, else counts ticks while shown

private:
    void start(int32_t firstStat, double x, double y, const std::vector<std::string>& text);

    std::vector<std::string> normal_;
    std::vector<std::string> gem_;
    Point home_;
};

}  // namespace tnd
