#pragma once

#include <string>

namespace tnd {

class DisplayObject;
class GameSession;

// Drives a headless game from a plain text script, one action a line:
//   ticks N              run N ticks
//   tap PATH             press and release on the node at PATH, names from
//                        the stage joined by '/', e.g. Main/GameScene/bg
//   press X Y, move X Y, release X Y   the pointer, in stage coordinates
//   deactivate, activate, exit          lifecycle notifications
//   clock +MS, clock -MS                move the wall clock
//   screenshot FILE                     save what the screen shows
//   # ...                               a comment
// An action that cannot be done stops the run with a message naming the line.
class ScriptRunner {
public:
    explicit ScriptRunner(GameSession& session) : session_(session) {}

    // 0 when every line ran; 1 with a message on stderr otherwise.
    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& name);

    // The node at a '/'-separated path of names from the stage, or null.
    static DisplayObject* findNode(DisplayObject& stage, const std::string& path);

private:
    // An empty text when the line ran, else what went wrong.
    std::string runLine(const std::string& line);
    std::string tap(const std::string& path);

    GameSession& session_;
};

}  // namespace tnd
