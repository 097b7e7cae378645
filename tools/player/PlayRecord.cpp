#include "PlayRecord.h"

#include <iomanip>
#include <limits>
#include <sstream>

namespace tnd {

// One line per entry: a letter, the numbers, and for events the text last.
void PlayRecord::write(std::ostream& out) const {
    out << std::setprecision(std::numeric_limits<double>::max_digits10);
    out << "R " << finished << ' ' << wallSeconds << ' ' << ticks << ' ' << largestPoints << ' ' << style << '\n';
    for (const Event& e : events)
        out << "E " << e.days << ' ' << e.played << ' ' << e.kind << ' ' << e.points << ' ' << e.income << ' ' << e.what
            << '\n';
    for (const Sample& s : samples) out << "S " << s.days << ' ' << s.played << ' ' << s.points << ' ' << s.income << '\n';
    for (const Day& d : days)
        out << "D " << d.day << ' ' << d.played << ' ' << d.points << ' ' << d.income << ' ' << d.jewels << ' ' << d.levels
            << ' ' << d.items << ' ' << d.planets << ' ' << d.videos << '\n';
}

std::optional<PlayRecord> PlayRecord::read(std::istream& in) {
    PlayRecord r;
    bool header = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        char letter = 0;
        fields >> letter;
        if (letter == 'R') {
            fields >> r.finished >> r.wallSeconds >> r.ticks >> r.largestPoints;
            fields >> std::ws;
            std::getline(fields, r.style);
            header = true;
        } else if (letter == 'E') {
            Event e{};
            fields >> e.days >> e.played >> e.kind >> e.points >> e.income >> std::ws;
            std::getline(fields, e.what);
            r.events.push_back(e);
        } else if (letter == 'S') {
            Sample s{};
            fields >> s.days >> s.played >> s.points >> s.income;
            r.samples.push_back(s);
        } else if (letter == 'D') {
            Day d{};
            fields >> d.day >> d.played >> d.points >> d.income >> d.jewels >> d.levels >> d.items >> d.planets >> d.videos;
            r.days.push_back(d);
        } else {
            return std::nullopt;
        }
        if (fields.fail()) return std::nullopt;
    }
    if (!header) return std::nullopt;
    return r;
}

}  // namespace tnd
