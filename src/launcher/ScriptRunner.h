#pragma once

#include <string>

#include "launcher/ScriptParser.h"

namespace tnd {

class GameSession;

// Drives a headless game from a parsed script (see ScriptParser for the
// actions): ticks run on the virtual clock, taps and presses go to the
// stage, tree prints the display tree to stdout. Before the first action
// every screenshot file of the script is checked (GameSession::
// screenshotRefusal), so a script that would write over the game's own
// files does nothing at all. An action that cannot be done stops the run
// with one line on stderr naming the script and the line. A stop signal
// (GameSession::stopRequested) ends the run after the current action.
class ScriptRunner {
public:
    explicit ScriptRunner(GameSession& session) : session_(session) {}

    // 0 when every line ran (or the game or a signal ended the run), 1 with
    // the message on stderr otherwise. `name` names the script in messages.
    int run(const Script& script, const std::string& name);
    // Parses the text and runs it.
    int runText(const std::string& text, const std::string& name);

    // The first screenshot of the script that may not be written, as
    // "NAME:LINE: screenshot: why"; empty when every one may.
    std::string checkOutputs(const Script& script, const std::string& name) const;

private:
    // An empty text when the action ran, else what went wrong.
    std::string runAction(const ScriptAction& action);
    std::string tap(const std::string& path);
    std::string printTree(const std::string& path);

    GameSession& session_;
};

}  // namespace tnd
