#pragma once

#include <string>

namespace tnd {

// How a scripted player plays: how fast it taps while playing, how its day
// is cut into sessions and absences, and whether it watches the reward video.
struct PlayStyle {
    std::string name;
    double tapsPerSecond = 4;
    double sessionMinutes = 20;
    int sessionsPerDay = 5;
    double gapHours = 2;         // between the sessions of a day; the night takes the rest
    bool watchVideos = true;
    double lookSeconds = 5;      // how often it looks for something to buy
};

// "active": taps a lot, plays often, short absences. "idle": few taps,
// short visits, long absences.
inline PlayStyle activeStyle() { return {"active", 4, 20, 5, 2, true, 5}; }
inline PlayStyle idleStyle() { return {"idle", 1, 4, 3, 6, true, 5}; }

}  // namespace tnd
