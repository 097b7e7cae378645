#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "PlayRecord.h"

namespace tnd {

// Turns play-throughs into what a designer reads: the day-by-day table and
// the events as Markdown, and SVG charts of points held and income per
// second (log scale) over play time with every discovery, item and planet
// marked, one line per player.
class PlayReport {
public:
    explicit PlayReport(std::vector<PlayRecord> records) : records_(std::move(records)) {}

    // The days of every player as Markdown tables.
    void printDays(std::ostream& out) const;
    // The play-through section of docs/balance.md (a "## Play-through" heading and all below it).
    std::string section() const;
    // A chart of points held ("points") or income per second ("income").
    std::string chart(const std::string& figure) const;

private:
    std::vector<PlayRecord> records_;
};

}  // namespace tnd
