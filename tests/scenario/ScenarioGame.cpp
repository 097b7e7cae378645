/*
 * Plays the game for tests without a window: a small HTTP server on its own thread answers the
 * game's requests, and ScenarioGame writes a settings file that points at it, starts a session and
 * then passes on ticks, lifecycle events and presses. A press goes from a path of names to a node,
 * from the node to a point on the stage, and from there through the stage's pointer calls. The
 * request list is shared between the server's threads and the test, so a mutex guards it.
 */
#include "ScenarioGame.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/system/VirtualClock.h"
#include "shell/Main.h"
#include "shell/SceneController.h"

namespace tnd {

LoopbackAppServer::LoopbackAppServer() {
    // Every request is noted as "path?query".
    auto note = [this](const httplib::Request& req) {
        // The parameters lie in a multimap, so the note has them sorted by key whatever the order
        // sent: os=2&ram=N.
        std::string query;
        for (const auto& [key, value] : req.params) query += (query.empty() ? "" : "&") + key + "=" + value;
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(req.path + "?" + query);
    };
    server_.Get(R"(/install/(.*))", [this, note](const httplib::Request& req, httplib::Response& res) {
        note(req);
        if (const int delay = installDelayMs.load()) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        res.status = installStatus.load();
        res.set_content("ok", "text/plain");
    });
    // The push registration server's address, on the same server.
    server_.Get(R"(/APN/(.*))", [note](const httplib::Request& req, httplib::Response& res) {
        note(req);
        res.set_content("ok", "text/plain");
    });
    // Bound before the thread starts, so port() is right as soon as the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // At most 500 waits of 2 ms, about a second, for the loop to run; stop() acts on a running
    // server.
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LoopbackAppServer::~LoopbackAppServer() {
    server_.stop();
    thread_.join();
}

std::vector<std::string> LoopbackAppServer::requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

ScenarioGame::ScenarioGame(LoopbackAppServer& server, const std::string& dataDir, ScenarioOptions options) {
    const std::string settings = dataDir + "/scenario-settings.yaml";
    const int port = options.appServerPort ? options.appServerPort : server.port();
    // The stream is a temporary: the file is closed at the end of this statement, before the
    // session starts.
    std::ofstream(settings) << "domain: \"127.0.0.1:" << port << "\"\npush_domain: \"127.0.0.1:" << port << "\"\n";
    LaunchOptions launch;
    launch.headless = true;
    launch.dataDir = dataDir;
    launch.settingsFile = settings;
    launch.seed = options.seed;
    launch.device = options.device;
    launch.screen = options.screen;
    session_ = std::make_unique<GameSession>(launch);
    if (options.fileSystem) session_->useFileSystem(*options.fileSystem);
    // gtest's ASSERT macros do not work in a constructor, so a refused start ends the program.
    if (!session_->start()) std::abort();
}

ScenarioGame::~ScenarioGame() = default;

void ScenarioGame::ticks(int64_t n) {
    session_->runTicks(n);
}

int64_t ScenarioGame::ticksUntilStarted(const std::string& sceneClass, int64_t limit) {
    // The scene is checked before a tick is run, so one that has already started gives 0.
    for (int64_t i = 0; i <= limit; ++i) {
        if (currentScene() == sceneClass) return i;
        // A player closes an interstitial that stands in the way.
        if (main().ads().interstitialShowing()) {
            main().ads().stopFullScreenAds();
            main().ads().resumeAllBanners();
        }
        ticks(1);
    }
    return -1;
}

std::string ScenarioGame::currentScene() {
    return main().sceneController->getStartClass();
}

void ScenarioGame::deactivate() {
    session_->app().lifecycle().raise(LifecycleEvent::Deactivate);
}

void ScenarioGame::activate() {
    session_->app().lifecycle().raise(LifecycleEvent::Activate);
}

void ScenarioGame::moveWall(double ms) {
    session_->app().virtualClock()->moveWall(ms);
}

namespace {

bool shown(const DisplayObject& node) {
    for (const DisplayObject* n = &node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

// Whether the node's path of names ends with the given names.
bool endsWith(const DisplayObject& node, const std::vector<std::string>& names) {
    // For bar1/lvup the node itself must be lvup and its direct parent bar1.
    const DisplayObject* n = &node;
    for (auto it = names.rbegin(); it != names.rend(); ++it, n = n->parent())
        if (!n || n->name() != *it) return false;
    return true;
}

// Goes depth first, a parent before its children; a hidden node cuts off its whole subtree, so a
// visible twin elsewhere can still be found.
DisplayObject* search(DisplayObject& node, const std::vector<std::string>& names) {
    if (!shown(node)) return nullptr;
    if (endsWith(node, names)) return &node;
    if (node.kind() != DisplayObject::Kind::Container) return nullptr;
    for (const auto& child : static_cast<DisplayObjectContainer&>(node).children())
        if (DisplayObject* found = search(*child, names)) return found;
    return nullptr;
}

}  // namespace

DisplayObject* ScenarioGame::find(const std::string& path) {
    std::vector<std::string> names;
    std::stringstream parts(path);
    // Empty parts are dropped, so //InterAdMC/close_btn means the same as InterAdMC/close_btn.
    for (std::string name; std::getline(parts, name, '/');)
        if (!name.empty()) names.push_back(name);
    return search(session_->app().stage(), names);
}

bool ScenarioGame::tap(const std::string& path) { return pressHoldRelease(path, 0, 0); }

bool ScenarioGame::pressHoldRelease(const std::string& path, int held, double dy) {
    DisplayObject* node = find(path);
    if (!node) return false;
    Stage& stage = session_->app().stage();
    std::optional<Point> at = stage.touchPoint(*node);
    // Without a point where a press reaches the node the answer is false. True says that a press
    // was sent, not that the node acted on it.
    if (!at) return false;
    stage.pointerDown(0, at->x, at->y);
    if (held > 0) ticks(held);
    stage.pointerUp(0, at->x, at->y + dy);
    return true;
}

Value& ScenarioGame::record() {
    return main().record();
}

Main& ScenarioGame::main() {
    return session_->main();
}

TempFolder::TempFolder() {
    // mkdtemp writes the final name over the X's, so it needs a buffer it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "tnd-scenario-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempFolder::~TempFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
}

}  // namespace tnd
