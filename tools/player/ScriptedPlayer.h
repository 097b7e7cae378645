#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "PlayRecord.h"
#include "PlayStyle.h"

namespace tnd {

// Plays the real game from a fresh start until every jewel is found and
// every item and planet bought: taps the planet and the bubbles, answers
// every popup, watches the video when offered, unlocks and levels jewels on
// the home screen, buys items on the item tab and planets on the strengthen
// screen through their popups, and spends its days in sessions and
// absences as its style says. Decisions read the scenes' figures; every
// act is a press, a drag or a lifecycle notification.
class ScriptedPlayer {
public:
    ScriptedPlayer(const std::string& dataDir, const PlayStyle& style, uint64_t seed);

    // Plays until everything is bought, `maxDays` of game time have passed,
    // or a day ends after `wallBudget` seconds of real time.
    PlayRecord play(int maxDays, double wallBudget);

private:
    void session(double seconds);
    // One half second: popups answered, taps, bubbles, and a look at the shop now and then.
    void beat();
    bool answerPopups();
    void tapBubbles();
    void shop();
    bool watchVideo();
    int buyPlanets();
    int buyItems();
    int buyOnBoard();
    // What a day of this style's play and absences earns at today's figures.
    double dayEarnings();
    // The income per second one more level of jewel `no` adds.
    double levelGain(int32_t no);
    bool toHome();

    double points();
    double income();
    // The price of the next purchase that is not a level: a jewel to find, an
    // item or a planet (the cheapest open one); 0 when none is left.
    double nextGoal();
    bool everythingBought();
    int jewelsFound();
    int itemsBought();
    int planetsBought();
    int levelsTotal();
    void note(char kind, const std::string& what);
    void sample();
    void endOfDay(int day);

    GameDriver game_;
    PlayStyle style_;
    PlayRecord record_;
    double startMs_ = 0;
    double played_ = 0;
    double tapCarry_ = 0;
    double lastLook_ = -1e9;
    double lastSample_ = -1e9;
    int videos_ = 0;
    double lastIncome_ = 0;
    double goldShare_ = 0;
    std::weak_ptr<DisplayObject> planet_;
};

}  // namespace tnd
