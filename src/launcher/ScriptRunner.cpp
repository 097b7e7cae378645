#include "launcher/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/system/Lifecycle.h"
#include "engine/system/VirtualClock.h"
#include "launcher/GameSession.h"

namespace tnd {

namespace {

// Whether the node and every node above it are shown, up to the stage.
bool onDisplay(const DisplayObject& node) {
    if (node.stage() == nullptr) return false;
    for (const DisplayObject* n = &node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

bool isWithin(const DisplayObject* target, const DisplayObject& node) {
    for (const DisplayObject* n = target; n; n = n->parent())
        if (n == &node) return true;
    return false;
}

}  // namespace

int ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", path.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return runText(text.str(), path);
}

int ScriptRunner::runText(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string problem = runLine(line);
        if (!problem.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), number, problem.c_str());
            return 1;
        }
        if (session_.app().exitRequested()) break;
    }
    return 0;
}

std::string ScriptRunner::runLine(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') return {};
    App& app = session_.app();
    Stage& stage = app.stage();

    if (verb == "ticks") {
        long long n = 0;
        if (!(words >> n) || n < 0) return "ticks needs a count";
        session_.runTicks(n);
        return {};
    }
    if (verb == "tap") {
        std::string path;
        if (!(words >> path)) return "tap needs a node path";
        return tap(path);
    }
    if (verb == "press" || verb == "move" || verb == "release") {
        double x = 0, y = 0;
        if (!(words >> x >> y)) return verb + " needs X and Y";
        if (verb == "press") stage.pointerDown(0, x, y);
        if (verb == "move") stage.pointerMove(0, x, y);
        if (verb == "release") stage.pointerUp(0, x, y);
        return {};
    }
    if (verb == "deactivate" || verb == "activate" || verb == "exit") {
        const LifecycleEvent event = verb == "deactivate" ? LifecycleEvent::Deactivate
                                     : verb == "activate" ? LifecycleEvent::Activate
                                                          : LifecycleEvent::Exiting;
        app.lifecycle().raise(event);
        return {};
    }
    if (verb == "clock") {
        std::string amount;
        if (!(words >> amount) || (amount[0] != '+' && amount[0] != '-')) return "clock needs +MS or -MS";
        VirtualClock* clock = app.virtualClock();
        if (!clock) return "clock works only in headless runs";
        try {
            clock->moveWall(std::stod(amount));
        } catch (const std::exception&) {
            return "clock needs +MS or -MS";
        }
        return {};
    }
    if (verb == "screenshot") {
        std::string file;
        if (!(words >> file)) return "screenshot needs a file";
        std::string error;
        if (!app.saveScreenshot(file, error)) return "screenshot: " + error;
        return {};
    }
    return "unknown action '" + verb + "'";
}

std::string ScriptRunner::tap(const std::string& path) {
    Stage& stage = session_.app().stage();
    DisplayObject* node = findNode(stage, path);
    if (!node) return "no node at '" + path + "'";
    if (!onDisplay(*node)) return "the node at '" + path + "' is not on display";

    // The centre of the node, or else the first point of ever finer grids
    // over its bounds where a touch reaches it.
    const Rect b = node->getBounds(&stage);
    for (int n = 1; n <= 9; ++n) {
        for (int i = 0; i < n * n; ++i) {
            const double x = b.x + b.width * (i % n + 0.5) / n;
            const double y = b.y + b.height * (i / n + 0.5) / n;
            // A picture passes its touches to the container above it.
            DisplayObject* target = stage.hitTarget(x, y);
            const bool reaches = isWithin(target, *node) || (isWithin(node, *target) && node->hitTestPoint(x, y));
            if (!reaches) continue;
            stage.pointerDown(0, x, y);
            stage.pointerUp(0, x, y);
            return {};
        }
    }
    return "the node at '" + path + "' cannot be touched";
}

DisplayObject* ScriptRunner::findNode(DisplayObject& stage, const std::string& path) {
    DisplayObject* node = &stage;
    std::istringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        if (name.empty()) continue;
        auto* container = dynamic_cast<DisplayObjectContainer*>(node);
        if (!container) return nullptr;
        node = container->getChildByName(name);
        if (!node) return nullptr;
    }
    return node;
}

}  // namespace tnd
