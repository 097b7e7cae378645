#pragma once

namespace tnd {

// How the simulated player plays: taps while playing, catches every bubble,
// watches the reward video whenever it is ready, and spreads its daily play
// over a few sessions, idling in between.
struct PlayerModel {
    double tapsPerSecond = 4;
    double hoursPerDay = 2;
    int sessionsPerDay = 3;
    int days = 90;
    bool watchVideos = true;
    // Buys the best gain for its cost among what it can afford within this
    // many seconds of income; anything costing under cheapSeconds of income
    // is bought at once.
    double horizonSeconds = 3600;
    double cheapSeconds = 30;
};

}  // namespace tnd
