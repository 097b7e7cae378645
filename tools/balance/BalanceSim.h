#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PlayerModel.h"
#include "economy/GetPoint.h"
#include "economy/Pro.h"
#include "engine/data/Value.h"

namespace tnd {

// Plays the economy with the game's own Pro and GetPoint over simulated days:
// one production clock per session as the scenes build them, idle earnings
// at each return, purchases by a simple player model. Records when each
// jewel, item and planet is bought and prints the progression as Markdown.
class BalanceSim {
public:
    BalanceSim(const TextMastaBlocks& blocks, const PlayerModel& player);

    // Runs until everything is bought or the days are over.
    void run();
    void print(std::ostream& out) const;
    bool finished() const { return finished_; }

private:
    enum class Kind { Unlock, Level, Item, Planet };
    struct Option {
        Kind kind;
        int32_t no;
        int32_t sub;
        double cost;
        double gain;
    };
    struct Event {
        double t;
        double played;
        std::string what;
        double points;
        double income;
    };
    struct DayRow {
        int day;
        double played;
        double points;
        double income;
        int jewels;
        int levels;
        int items;
        int planets;
    };

    void session(double start, double length);
    void step(double nowMs);
    void buy();
    std::vector<Option> options();
    void apply(const Option& o);
    void note(const std::string& what);
    bool everythingBought() const;

    // Income per second with the current record, by the player model.
    double income() const;
    double jewelRate(int32_t no) const;
    double bubbleRate() const;
    double goldShare() const;

    int32_t lv(int32_t no) const;
    int32_t flag(int32_t no) const;
    int itemsBought() const;
    int levelsTotal() const;

    PlayerModel player_;
    Value record_;
    Pro pro_;
    std::unique_ptr<GetPoint> clocks_;
    double points_ = 0;
    double t_ = 0;           // seconds since the first start
    double played_ = 0;      // seconds of play
    double lastVideo_ = -1e18;
    double waitingFor_ = 0;  // cost of the option being saved up for
    double lastLook_ = -1e18;
    double largestCost_ = 0;    // the dearest purchase made
    double largestPayout_ = 0;  // the largest single cycle, idle or video payment
    bool finished_ = false;
    std::vector<Event> events_;
    std::vector<DayRow> days_;
};

}  // namespace tnd
