#pragma once

#include <cstdint>

namespace tnd {

// Counts the changes that alter what a display tree draws: the setters of the
// tree bump it only when a value really changes, so a main loop compares it
// with the count it last drew at and skips frames where nothing changed.
// One count for the process, for every tree: a change to a node that is not
// on the stage costs at most one needless frame, and finding a node's stage
// on every change would cost more than that. The tree lives on one thread.
class DrawChanges {
public:
    static std::uint64_t count() { return count_; }
    static void note() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace tnd
