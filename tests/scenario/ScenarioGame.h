#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/app/LaunchOptions.h"
#include "engine/data/Value.h"
#include "engine/display/DisplayObject.h"
#include "launcher/GameSession.h"

namespace tnd {

// A stand-in for the app server on 127.0.0.1: answers the install ping (or
// fails it on request) and records every request as "path?query".
class LoopbackAppServer {
public:
    LoopbackAppServer();
    ~LoopbackAppServer();

    int port() const { return port_; }
    std::vector<std::string> requests();
    // The status the install ping gets (200 unless set), and how long the
    // server takes to answer it.
    std::atomic<int> installStatus{200};
    std::atomic<int> installDelayMs{0};

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

// The whole game, headless, on the virtual clock, with a temporary data
// folder and the loopback app server. Several games may be played one after
// another on the same data folder (a restart).
struct ScenarioOptions {
    DeviceProfile device = DeviceProfile::Desktop;
    std::optional<ScreenSize> screen;
    FileSystem* fileSystem = nullptr;  // null: the real one
    int appServerPort = 0;             // 0: the loopback server's
    uint64_t seed = 1;                 // the game's random numbers
};

class ScenarioGame {
public:
    explicit ScenarioGame(LoopbackAppServer& server, const std::string& dataDir, ScenarioOptions options = {});
    ~ScenarioGame();

    void ticks(int64_t n);
    // Runs ticks until the current scene is of this class and has started
    // (at most `limit` ticks), closing any interstitial on the way; the
    // ticks it took, or -1.
    int64_t ticksUntilStarted(const std::string& sceneClass, int64_t limit = 400);
    void deactivate();
    void activate();
    void moveWall(double ms);
    // Waits (in real time, a few seconds at most) for the install ping.
    void finishNetwork() { session_->finishNetwork(); }

    // The first node on display whose path of names ends with `path`
    // ("bar1/lvup"), or null.
    DisplayObject* find(const std::string& path);
    // Presses and releases where a press reaches the node; false when none does.
    bool tap(const std::string& path);
    // Presses on the node, runs `held` ticks, releases `dy` units lower.
    bool pressHoldRelease(const std::string& path, int held, double dy);

    Value& record();
    GameSession& session() { return *session_; }
    Main& main();
    std::string currentScene();

private:
    std::unique_ptr<GameSession> session_;
};

// A fresh temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace tnd
