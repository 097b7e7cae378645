#include "GameDriver.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/system/VirtualClock.h"
#include "home/GameScene.h"
#include "launcher/NodeLookup.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "upgrades/KyoukaZentai.h"

namespace tnd {

GameDriver::GameDriver(const std::string& dataDir, uint64_t seed) {
    const std::string settings = dataDir + "/player-settings.yaml";
    std::ofstream(settings) << "domain: \"127.0.0.1:9\"\npush_domain: \"127.0.0.1:9\"\n";
    LaunchOptions launch;
    launch.headless = true;
    launch.dataDir = dataDir;
    launch.settingsFile = settings;
    launch.seed = seed;
    session_ = std::make_unique<GameSession>(launch);
    if (!session_->start()) std::abort();
}

GameDriver::~GameDriver() = default;

void GameDriver::ticks(int64_t n) {
    session_->runTicks(n);
    ticks_ += n;
}

void GameDriver::away(double ms) {
    App& app = session_->app();
    app.lifecycle().raise(LifecycleEvent::Deactivate);
    app.virtualClock()->moveWall(ms);
    app.lifecycle().raise(LifecycleEvent::Activate);
}

double GameDriver::wallMs() { return session_->app().virtualClock()->nowMs(); }

DisplayObject* GameDriver::find(const std::string& path) {
    Stage& stage = session_->app().stage();
    DisplayObject* node = NodeLookup::find(stage, "//" + path);
    if (!node || !NodeLookup::onDisplay(*node)) return nullptr;
    return node;
}

bool GameDriver::tap(const std::string& path) {
    DisplayObject* node = find(path);
    return node && tapNode(*node);
}

bool GameDriver::tapNode(DisplayObject& node) {
    Stage& stage = session_->app().stage();
    const std::optional<Point> at = NodeLookup::pressPoint(stage, node);
    if (!at) return false;
    stage.pointerDown(0, at->x, at->y);
    stage.pointerUp(0, at->x, at->y);
    return true;
}

bool GameDriver::bringIntoView(DisplayObject& target, DisplayObject& mask) {
    Stage& stage = session_->app().stage();
    double lastY = 1e300;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const Rect view = mask.getBounds(&stage);
        const Rect item = target.getBounds(&stage);
        const double middle = view.y + view.height / 2;
        const double itemMiddle = item.y + item.height / 2;
        const bool inside = item.y >= view.y && item.y + item.height <= view.y + view.height;
        const bool middleInside = itemMiddle > view.y && itemMiddle < view.y + view.height;
        // Whole in the window, or as far as the list goes (its end).
        if (inside || (middleInside && std::abs(item.y - lastY) < 1)) return true;
        lastY = item.y;
        // One slow drag of at most 80 % of the window, held still before the release.
        const double dy = std::clamp(middle - itemMiddle, -0.8 * view.height, 0.8 * view.height);
        const double x = view.x + view.width * 0.1;
        const double y0 = middle - dy / 2;
        stage.pointerDown(0, x, y0);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            stage.pointerMove(0, x, y0 + dy * i / steps);
            ticks(1);
        }
        for (int i = 0; i < 3; ++i) {
            stage.pointerMove(0, x, y0 + dy);
            ticks(1);
        }
        stage.pointerUp(0, x, y0 + dy);
        ticks(20);
    }
    return false;
}

GameScene* GameDriver::home() {
    return dynamic_cast<GameScene*>(session_->main().sceneController->getStartScene());
}

KyoukaZentai* GameDriver::strengthen() {
    return dynamic_cast<KyoukaZentai*>(session_->main().sceneController->getStartScene());
}

std::string GameDriver::sceneName() { return session_->main().sceneController->getStartClass(); }

}  // namespace tnd
