#include "PlayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace tnd {

namespace {

std::string sci(double v) {
    if (v <= 0) return "0";
    char text[32];
    if (v < 1e4) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, "%.2e", v);
    return text;
}

std::string hours(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f h", seconds / 3600);
    return text;
}

const char* const kColours[] = {"#d0503c", "#3c78d0", "#3ca050", "#a050c0"};
const char* colourOf(size_t i) { return kColours[i % 4]; }

}  // namespace

void PlayReport::printDays(std::ostream& out) const {
    for (const PlayRecord& r : records_) {
        out << "Player \"" << r.style << "\": " << (r.finished ? "finished" : "not finished") << ", "
            << r.ticks << " ticks, " << static_cast<int>(r.wallSeconds) << " s of wall time\n\n";
        out << "| day | played | points | income/s | jewels | levels | items | planets | videos |\n";
        out << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        for (const PlayRecord::Day& d : r.days)
            out << "| " << d.day << " | " << hours(d.played) << " | " << sci(d.points) << " | " << sci(d.income) << " | "
                << d.jewels << " | " << d.levels << " | " << d.items << " | " << d.planets << " | " << d.videos << " |\n";
        out << "\n";
    }
}

std::string PlayReport::section() const {
    std::ostringstream out;
    out << "## Play-through on the real game\n\n"
        << "`tools/player` (target `player`) plays the game itself, headless, from a\n"
        << "fresh start: it taps the planet and the bubbles, answers every popup,\n"
        << "watches the video when offered, finds and levels jewels on the home\n"
        << "screen, buys items on the item tab and planets on the strengthen screen\n"
        << "through their popups, and spends its days in sessions and absences\n"
        << "(suspend, the clock moved on, resume). It reads the scenes' figures to\n"
        << "choose; every act is a press, a drag or a lifecycle notification.\n\n"
        << "    build/tools/player/player [--style active|idle|both] [--days N] [--budget S] [--write]\n\n"
        << "The players play at once, each in a process of its own; each run's\n"
        << "wall time is given with it below.\n\n"
        << "![points held](balance/points.svg)\n\n![income per second](balance/income.svg)\n\n";
    for (const PlayRecord& r : records_) {
        out << "### Player \"" << r.style << "\"\n\n";
        out << (r.finished ? "Everything bought" : "Not finished") << " after " << r.days.size() << " days and "
            << hours(r.days.empty() ? 0 : r.days.back().played) << " of play; largest amount held "
            << sci(r.largestPoints) << ". The run took " << static_cast<int>(r.wallSeconds) << " s of wall time ("
            << r.ticks << " ticks).\n\n";
        PlayReport one({r});
        std::ostringstream days;
        one.printDays(days);
        std::string table = days.str();
        out << table.substr(table.find('|')) ;
        out << "| event | day | played | points | income/s |\n|---|---:|---:|---:|---:|\n";
        for (const PlayRecord::Event& e : r.events)
            out << "| " << e.what << " | " << static_cast<int>(e.days) + 1 << " | " << hours(e.played) << " | "
                << sci(e.points) << " | " << sci(e.income) << " |\n";
        out << "\n";
    }
    return out.str();
}

std::string PlayReport::chart(const std::string& figure) const {
    const bool income = figure == "income";
    const double W = 900, H = 420, left = 70, right = 20, top = 30, bottom = 50;
    double maxPlayed = 1;
    for (const PlayRecord& r : records_)
        for (const PlayRecord::Sample& s : r.samples) maxPlayed = std::max(maxPlayed, s.played);
    const double lo = 0, hi = 78;  // log10 of the figure, 1 .. the point cap
    auto X = [&](double played) { return left + (W - left - right) * played / maxPlayed; };
    auto Y = [&](double v) {
        const double l = v > 1 ? std::log10(v) : 0;
        return top + (H - top - bottom) * (1 - (l - lo) / (hi - lo));
    };
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W
        << " " << H << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out << "<text x=\"" << left << "\" y=\"18\" font-size=\"14\">" << (income ? "Income per second" : "Points held")
        << " (log scale) over hours of play; dots: purchases, J a jewel found, P a planet</text>\n";
    for (int e = 0; e <= 78; e += 6) {
        const double y = Y(std::pow(10.0, e));
        out << "<line x1=\"" << left << "\" x2=\"" << W - right << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#e4e4e4\"/><text x=\"" << left - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">1e"
            << e << "</text>\n";
    }
    const double stepH = maxPlayed / 3600 > 20 ? 5 : 1;
    for (double h = 0; h * 3600 <= maxPlayed; h += stepH)
        out << "<text x=\"" << X(h * 3600) << "\" y=\"" << H - bottom + 16 << "\" text-anchor=\"middle\">" << h
            << " h</text>\n";
    for (size_t i = 0; i < records_.size(); ++i) {
        const PlayRecord& r = records_[i];
        out << "<polyline fill=\"none\" stroke=\"" << colourOf(i) << "\" stroke-width=\"1.5\" points=\"";
        for (const PlayRecord::Sample& s : r.samples) out << X(s.played) << "," << Y(income ? s.income : s.points) << " ";
        out << "\"/>\n";
        // Every event as a dot on the line; jewels and planets also by letter
        // above it, items (many, close together) by the dot only.
        for (const PlayRecord::Event& e : r.events) {
            const double x = X(e.played), y = Y(income ? e.income : e.points);
            out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"2.5\" fill=\"" << colourOf(i) << "\"/>";
            if (e.kind != 'I')
                out << "<text x=\"" << x << "\" y=\"" << y - 6 << "\" fill=\"" << colourOf(i)
                    << "\" font-size=\"10\" font-weight=\"bold\" text-anchor=\"middle\">" << e.kind << "</text>";
            out << "\n";
        }
        out << "<text x=\"" << left + 10 + 260 * i << "\" y=\"" << H - 12 << "\" fill=\"" << colourOf(i) << "\">— "
            << r.style << (r.finished ? ", everything bought" : ", not finished") << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}

}  // namespace tnd
