// Scripts: any bytes parse to actions within their bounds or to one error
// that names the script and a line, never a crash. Parsing needs no game.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tnd::ScriptParser;
    using Verb = tnd::ScriptAction::Verb;
    const tnd::Script script = ScriptParser::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!script.ok()) {
        if (!script.actions.empty() || !script.error.starts_with("fuzz.txt:")) std::abort();
        for (char c : script.error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    int line = 0;
    for (const tnd::ScriptAction& a : script.actions) {
        if (a.line <= line) std::abort();
        line = a.line;
        if (a.verb == Verb::Ticks && (a.amount < 0 || a.amount > ScriptParser::kMaxTicks)) std::abort();
        if (a.verb == Verb::Clock && std::llabs(a.amount) > ScriptParser::kMaxClockMs) std::abort();
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) std::abort();
        if (std::fabs(a.x) > ScriptParser::kMaxCoordinate || std::fabs(a.y) > ScriptParser::kMaxCoordinate) std::abort();
        if ((a.verb == Verb::Tap || a.verb == Verb::Screenshot) && a.operand.empty()) std::abort();
        if (a.operand.size() > ScriptParser::kMaxLineBytes) std::abort();
    }
    return 0;
}
