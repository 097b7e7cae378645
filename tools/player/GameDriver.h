#pragma once

#include <memory>
#include <string>

#include "launcher/GameSession.h"

namespace tnd {

class DisplayObject;
class GameScene;
class KyoukaZentai;

// The player's hands on the real game: a headless session on its own data
// folder, driven by ticks of the virtual clock, presses on the nodes the
// screen shows, drags over scroll views and absences (suspend, the wall
// clock moved on, resume). It reads the scenes' figures to decide, but acts
// only by presses and lifecycle notifications, as a player does.
class GameDriver {
public:
    // A fresh game in `dataDir` (an empty folder). The settings point every
    // server address at a closed port on 127.0.0.1.
    GameDriver(const std::string& dataDir, uint64_t seed);
    ~GameDriver();

    void ticks(int64_t n);
    // Suspends, moves the wall clock by `ms`, resumes.
    void away(double ms);
    // Presses and releases on the first shown node whose path of names ends
    // with `path`, where a press reaches it; false when none is reachable.
    bool tap(const std::string& path);
    // The same on a given node.
    bool tapNode(DisplayObject& node);
    // Drags the list under `mask` until `target`'s middle lies in the mask's
    // middle third (a few slow drags, no flick); true when it does.
    bool bringIntoView(DisplayObject& target, DisplayObject& mask);
    DisplayObject* find(const std::string& path);

    // The current scene, when it is the home or the strengthen screen.
    GameScene* home();
    KyoukaZentai* strengthen();
    std::string sceneName();
    Main& main() { return session_->main(); }
    // Milliseconds on the game's wall clock.
    double wallMs();
    int64_t ticksRun() const { return ticks_; }
    // Whether SIGTERM or SIGINT asked the run to end (ticks then run no more).
    bool stopped() { return session_->stopRequested(); }

private:
    std::unique_ptr<GameSession> session_;
    int64_t ticks_ = 0;
};

}  // namespace tnd
