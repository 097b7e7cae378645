#include "ScenarioGame.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/system/VirtualClock.h"
#include "shell/Main.h"
#include "shell/SceneController.h"

namespace tnd {

LoopbackAppServer::LoopbackAppServer() {
    server_.Get(R"(/install/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string query;
        for (const auto& [key, value] : req.params) query += (query.empty() ? "" : "&") + key + "=" + value;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req.path + "?" + query);
        }
        if (const int delay = installDelayMs.load()) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        res.status = installStatus.load();
        res.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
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
    std::ofstream(settings) << "domain: \"127.0.0.1:" << port << "\"\n";
    LaunchOptions launch;
    launch.headless = true;
    launch.dataDir = dataDir;
    launch.settingsFile = settings;
    launch.seed = 1;
    launch.device = options.device;
    launch.screen = options.screen;
    session_ = std::make_unique<GameSession>(launch);
    if (options.fileSystem) session_->useFileSystem(*options.fileSystem);
    if (!session_->start()) std::abort();
}

ScenarioGame::~ScenarioGame() = default;

void ScenarioGame::ticks(int64_t n) {
    session_->runTicks(n);
}

int64_t ScenarioGame::ticksUntilStarted(const std::string& sceneClass, int64_t limit) {
    for (int64_t i = 0; i <= limit; ++i) {
        if (currentScene() == sceneClass) return i;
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

Value& ScenarioGame::record() {
    return main().record();
}

Main& ScenarioGame::main() {
    return session_->main();
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tnd-scenario-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempFolder::~TempFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
}

}  // namespace tnd
