#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tnd {

// One action of a script, with the line it came from.
struct ScriptAction {
    enum class Verb { Ticks, Tap, Press, Move, Release, Deactivate, Activate, Exit, Clock, Screenshot, Tree };

    Verb verb = Verb::Ticks;
    int line = 0;
    int64_t amount = 0;   // ticks: the count; clock: the milliseconds (signed)
    double x = 0;         // press, move, release: the stage point
    double y = 0;
    std::string operand;  // tap, tree: the node path (tree: may be empty); screenshot: the file
};

// A whole script, parsed, or the first problem in it.
struct Script {
    std::vector<ScriptAction> actions;
    std::string error;  // "NAME:LINE: problem" ("NAME: problem" when unreadable); empty when good
    bool ok() const { return error.empty(); }
};

// Reads the text of a headless run's script, one action a line, words
// separated by spaces or tabs; a word starting with '#' begins a comment that
// runs to the end of the line:
//   ticks N              N from 0 to kMaxTicks
//   tap PATH             a node path (see NodeLookup): Main/scenes/GameScene/bg, //bar1/lvup
//   press X Y, move X Y, release X Y   stage coordinates, within ±kMaxCoordinate
//   deactivate, activate, exit
//   clock +MS, clock -MS whole milliseconds, at most kMaxClockMs either way
//   screenshot FILE
//   tree [PATH]          print the display tree under PATH (default: the stage)
// Numbers are read strictly: a sign only where shown, no exponents, no
// trailing letters, no nan or inf; every action takes exactly its words.
// Lines are at most kMaxLineBytes long and hold no control characters but
// tabs (and a carriage return at the end). The whole text is parsed before
// anything runs, so a bad line stops a script before its first action.
class ScriptParser {
public:
    static constexpr int64_t kMaxTicks = 10'000'000;
    static constexpr int64_t kMaxClockMs = 315'576'000'000;  // 10 years of 365.25 days
    static constexpr double kMaxCoordinate = 100'000;
    static constexpr size_t kMaxLineBytes = 4096;

    // `name` names the script in the error (a file name).
    static Script parse(std::string_view text, const std::string& name);
    // Reads the file (a plain file of at most 16 MB) and parses it.
    static Script load(const std::string& path);
};

}  // namespace tnd
