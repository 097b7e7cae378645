#pragma once

#include <cstdio>
#include <string>

namespace tnd::bench {

// One figure for scripts/bench, beside the human output: a line
// "@figure<TAB>key<TAB>value<TAB>unit" that the script gathers over its runs
// and sets against the goals of bench/goals.tsv. Keys are dotted words
// (frame.home18.opengl), units short (ms, us, x, %, MiB, count).
inline void figureLine(const std::string& key, double value, const char* unit) {
    std::printf("@figure\t%s\t%.6g\t%s\n", key.c_str(), value, unit);
}

}  // namespace tnd::bench
