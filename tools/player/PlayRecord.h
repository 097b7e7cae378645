#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tnd {

// What one play-through recorded: the purchases and discoveries with their
// moment, samples of points and income for the charts, and one row per day.
struct PlayRecord {
    struct Event {
        double days;    // game time since the first start
        double played;  // seconds of play
        std::string what;
        char kind;      // 'J' jewel found, 'I' item, 'P' planet
        double points;
        double income;
    };
    struct Sample {
        double days;
        double played;
        double points;
        double income;
    };
    struct Day {
        int day;
        double played;
        double points;
        double income;
        int jewels;
        int levels;
        int items;
        int planets;
        int videos;
    };

    std::string style;
    std::vector<Event> events;
    std::vector<Sample> samples;
    std::vector<Day> days;
    bool finished = false;
    double wallSeconds = 0;
    long long ticks = 0;
    double largestPoints = 0;

    // A line-based text form, so a play-through run in a child process can
    // hand its record back; read() returns nothing for a damaged text.
    void write(std::ostream& out) const;
    static std::optional<PlayRecord> read(std::istream& in);
};

}  // namespace tnd
