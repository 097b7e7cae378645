/*
 * Turns script text into a list of ScriptAction values, or into one error that names the line.
 * parse cuts the text into lines, splitWords checks a line and breaks it into words, the first
 * word is looked up in kVerbs, and readOperands checks the rest against what that verb takes. The
 * helpers report trouble as a text, with an empty string meaning success, and the first such text
 * ends the parse.
 */
#include "launcher/ScriptParser.h"

#include <charconv>
#include <cmath>

#include "engine/data/Log.h"
#include "engine/data/RegularFile.h"

namespace tnd {

namespace {

using Verb = ScriptAction::Verb;

// What each verb takes after it.
enum class Takes { Nothing, Count, Path, OptionalPath, Point, ClockMove, File };

struct VerbInfo {
    std::string_view word;
    Verb verb;
    Takes takes;
};

// The one list of script words: parse finds a verb only through its row here. A new verb also
// needs a case in ScriptRunner::runAction, and a new kind of operand needs one in usageOf and
// readOperands and a look at wordCount's default.
constexpr VerbInfo kVerbs[] = {
    {"ticks", Verb::Ticks, Takes::Count},          {"tap", Verb::Tap, Takes::Path},
    {"press", Verb::Press, Takes::Point},          {"move", Verb::Move, Takes::Point},
    {"release", Verb::Release, Takes::Point},      {"deactivate", Verb::Deactivate, Takes::Nothing},
    {"activate", Verb::Activate, Takes::Nothing},  {"exit", Verb::Exit, Takes::Nothing},
    {"clock", Verb::Clock, Takes::ClockMove},      {"screenshot", Verb::Screenshot, Takes::File},
    {"tree", Verb::Tree, Takes::OptionalPath},
};

// How many words a verb takes: at least, at most.
std::pair<size_t, size_t> wordCount(Takes takes) {
    // readOperands indexes its words on the strength of these bounds. The default stands for the
    // kinds that take exactly one word: Count, Path, ClockMove and File.
    switch (takes) {
    case Takes::Nothing: return {0, 0};
    case Takes::OptionalPath: return {0, 1};
    case Takes::Point: return {2, 2};
    default: return {1, 1};
    }
}

// Each phrase has to read well after both "takes" and "needs", as in "press needs X and Y".
std::string_view usageOf(Takes takes) {
    switch (takes) {
    case Takes::Nothing: return "no words";
    case Takes::Count: return "a count";
    case Takes::Path: return "a node path";
    case Takes::OptionalPath: return "at most a node path";
    case Takes::Point: return "X and Y";
    case Takes::ClockMove: return "+MS or -MS";
    case Takes::File: return "a file";
    }
    return "";
}

// A word as a message repeats it: escaped, and shortened when it is long.
std::string quote(std::string_view word) {
    constexpr size_t kMaxQuoted = 40;
    // The word is cut before it is escaped, so the limit counts bytes of the script and an escape
    // is never split in half.
    if (word.size() <= kMaxQuoted) return "'" + escapeControls(word) + "'";
    return "'" + escapeControls(word.substr(0, kMaxQuoted)) + "'...";
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits only, at most `limit`.
bool readCount(std::string_view text, int64_t limit, int64_t& value) {
    // from_chars would accept a leading minus for a signed type; the digit check rules that out,
    // which also makes "clock +-5" an error.
    if (!allDigits(text)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for int64_t is caught by ec, since from_chars then leaves value unchanged
    // and the limit test would see the old one.
    return ec == std::errc() && end == text.data() + text.size() && value <= limit;
}

// A decimal number such as 320, -4.5 or .5: no exponent, no inf or nan.
bool readCoordinate(std::string_view text, double& value) {
    // Keeps out the letters of inf and nan, exponents and a plus sign. Misplaced signs and dots
    // get past this loop: "1-2" passes, but from_chars stops at the minus and the end test below
    // refuses it.
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
           std::fabs(value) <= ScriptParser::kMaxCoordinate;
}

// The words of a line up to a comment; an error text when the line itself is bad.
std::string splitWords(std::string_view line, std::vector<std::string_view>& words) {
    if (line.size() > ScriptParser::kMaxLineBytes)
        return "the line is longer than " + std::to_string(ScriptParser::kMaxLineBytes) + " bytes";
    // Removed before the control character check, so files with CRLF line ends are accepted while
    // a carriage return inside a line is not.
    if (line.ends_with('\r')) line.remove_suffix(1);
    for (char c : line) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
        // cast lets UTF-8 text through.
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f) return "the line holds a control character (" + escapeControls(std::string_view(&c, 1)) + ")";
    }
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // Seen only where a word would begin, so the '#' in "tap //a#b" belongs to the path.
        if (line[i] == '#') break;
        size_t end = line.find_first_of(" \t", i);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return {};
}

// Fills the action from the words after the verb; an error text when they do not fit.
std::string readOperands(const VerbInfo& info, const std::vector<std::string_view>& args, ScriptAction& action) {
    const std::string verb(info.word);
    const auto [least, most] = wordCount(info.takes);
    // args[most] is the first word beyond the limit: "press 1 2 3" complains about '3'.
    if (args.size() > most)
        return verb + " takes " + std::string(usageOf(info.takes)) + ", and " + quote(args[most]) +
               " is one word too many";
    if (args.size() < least) return verb + " needs " + std::string(usageOf(info.takes));
    // From here on args holds at least the least number of words, so args[0], and args[1] for a
    // point, exist.
    switch (info.takes) {
    case Takes::Nothing:
        return {};
    case Takes::Count:
        if (!readCount(args[0], ScriptParser::kMaxTicks, action.amount))
            return "ticks needs a count from 0 to " + std::to_string(ScriptParser::kMaxTicks) + ", not " +
                   quote(args[0]);
        return {};
    case Takes::ClockMove: {
        const std::string_view amount = args[0];
        const bool signOk = !amount.empty() && (amount[0] == '+' || amount[0] == '-');
        if (!signOk || !readCount(amount.substr(1), ScriptParser::kMaxClockMs, action.amount))
            return "clock needs +MS or -MS, whole milliseconds of at most " +
                   std::to_string(ScriptParser::kMaxClockMs) + " (10 years), not " + quote(amount);
        // The digits are read as a magnitude and negated afterwards, so one limit serves both
        // directions: "-1500" is read as 1500 and stored as -1500.
        if (amount[0] == '-') action.amount = -action.amount;
        return {};
    }
    case Takes::Point:
        if (!readCoordinate(args[0], action.x) || !readCoordinate(args[1], action.y))
            return verb + " needs X and Y, numbers within ±" +
                   std::to_string(static_cast<int64_t>(ScriptParser::kMaxCoordinate)) + ", not " + quote(args[0]) +
                   " " + quote(args[1]);
        return {};
    case Takes::Path:
    case Takes::OptionalPath:
    case Takes::File:
        // Only tree can arrive here without a word; its operand then stays empty, which
        // ScriptRunner::printTree takes as the stage. The word is copied because args only points
        // into the script text.
        if (!args.empty()) action.operand = std::string(args[0]);
        return {};
    }
    return {};
}

}  // namespace

Script ScriptParser::parse(std::string_view text, const std::string& name) {
    Script script;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Blank and comment lines are counted as well, so the number matches what an editor shows.
        ++number;
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Steps over the newline. A newline at the very end leaves start at text.size(), so no
        // extra empty line is read.
        start = end + 1;

        std::vector<std::string_view> words;
        std::string problem = splitWords(line, words);
        if (problem.empty() && !words.empty()) {
            const VerbInfo* info = nullptr;
            for (const VerbInfo& v : kVerbs)
                if (v.word == words[0]) info = &v;
            if (!info) {
                problem = "unknown action " + quote(words[0]);
            } else {
                ScriptAction action;
                action.verb = info->verb;
                action.line = number;
                problem = readOperands(*info, {words.begin() + 1, words.end()}, action);
                if (problem.empty()) script.actions.push_back(std::move(action));
            }
        }
        if (!problem.empty()) {
            // Actions already read are dropped, so a script with an error never carries a part
            // that could be run.
            script.actions.clear();
            script.error = escapeControls(name) + ":" + std::to_string(number) + ": " + problem;
            return script;
        }
    }
    return script;
}

Script ScriptParser::load(const std::string& path) {
    TextResult read = readRegularFile(path);
    if (!read.ok()) {
        std::string why = read.status.message;
        // Drops a path the message already begins with, since the path is put in front below:
        // "a.txt: denied" becomes "denied".
        if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
        Script script;
        script.error = escapeControls(path) + ": cannot read the script: " + escapeControls(why);
        return script;
    }
    return parse(read.text, path);
}

}  // namespace tnd
