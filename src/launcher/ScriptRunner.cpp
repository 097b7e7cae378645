/*
 * Carries out a parsed script on a running GameSession, one action after another. runText parses
 * the whole text and hands it to run, which first checks all screenshot targets and only then
 * passes the actions to runAction. An action reports failure as a text, empty when it worked; run
 * puts the script name and line in front, prints it to stderr and returns 1. Time passes only
 * where a ticks action calls runTicks, so the actions between two of them act on the same tick.
 */
#include "launcher/ScriptRunner.h"

#include <cstdio>

#include "engine/data/Log.h"
#include "engine/display/Stage.h"
#include "engine/system/Lifecycle.h"
#include "engine/system/VirtualClock.h"
#include "launcher/DisplayTreeListing.h"
#include "launcher/GameSession.h"
#include "launcher/NodeLookup.h"

namespace tnd {

namespace {

using Verb = ScriptAction::Verb;

// The problem is escaped here because it can hold a raw path from the script. Errors from
// ScriptParser are escaped where they are built and are printed without this.
std::string lineOf(const std::string& name, const ScriptAction& action, const std::string& problem) {
    return escapeControls(name) + ":" + std::to_string(action.line) + ": " + escapeControls(problem);
}

}  // namespace

int ScriptRunner::runText(const std::string& text, const std::string& name) {
    const Script script = ScriptParser::parse(text, name);
    if (!script.ok()) {
        std::fprintf(stderr, "%s\n", script.error.c_str());
        return 1;
    }
    return run(script, name);
}

// Runs before the first action, so a refused file on the last line stops the script at once and
// not after a long run of ticks.
std::string ScriptRunner::checkOutputs(const Script& script, const std::string& name) const {
    for (const ScriptAction& action : script.actions) {
        if (action.verb != Verb::Screenshot) continue;
        const std::string refusal = session_.screenshotRefusal(action.operand);
        if (!refusal.empty()) return lineOf(name, action, "screenshot: " + refusal);
    }
    return {};
}

int ScriptRunner::run(const Script& script, const std::string& name) {
    const std::string refused = checkOutputs(script, name);
    if (!refused.empty()) {
        std::fprintf(stderr, "%s\n", refused.c_str());
        return 1;
    }
    for (const ScriptAction& action : script.actions) {
        // Asked before every action, so once a stop or an exit is requested the remaining lines
        // are skipped. That is not a failure: run still returns 0.
        if (session_.stopRequested() || session_.app().exitRequested()) break;
        const std::string problem = runAction(action);
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", lineOf(name, action, problem).c_str());
            return 1;
        }
    }
    return 0;
}

std::string ScriptRunner::runAction(const ScriptAction& action) {
    App& app = session_.app();
    Stage& stage = app.stage();
    switch (action.verb) {
    case Verb::Ticks:
        session_.runTicks(action.amount);
        return {};
    case Verb::Tap:
        return tap(action.operand);
    case Verb::Press:
        // Press, move, release and tap all use pointer 0, so a press, some moves and a release
        // form one drag.
        stage.pointerDown(0, action.x, action.y);
        return {};
    case Verb::Move:
        stage.pointerMove(0, action.x, action.y);
        return {};
    case Verb::Release:
        stage.pointerUp(0, action.x, action.y);
        return {};
    case Verb::Deactivate:
        app.lifecycle().raise(LifecycleEvent::Deactivate);
        return {};
    case Verb::Activate:
        app.lifecycle().raise(LifecycleEvent::Activate);
        return {};
    case Verb::Exit:
        app.lifecycle().raise(LifecycleEvent::Exiting);
        return {};
    case Verb::Clock: {
        // Without a virtual clock there is no wall time the script can move, so the action fails
        // with a message.
        VirtualClock* clock = app.virtualClock();
        if (!clock) return "clock works only in headless runs";
        clock->moveWall(static_cast<double>(action.amount));
        return {};
    }
    case Verb::Screenshot: {
        std::string error;
        if (!app.saveScreenshot(action.operand, error)) return "screenshot: " + error;
        return {};
    }
    case Verb::Tree:
        return printTree(action.operand);
    }
    return {};
}

std::string ScriptRunner::tap(const std::string& path) {
    Stage& stage = session_.app().stage();
    DisplayObject* node = NodeLookup::find(stage, path);
    if (!node) return "no node at '" + path + "'";
    // A path from the stage down can lead to a hidden node. pressPoint would return nothing for it
    // too; testing here gives that case its own message.
    if (!NodeLookup::onDisplay(*node)) return "the node at '" + path + "' is not on display";
    const std::optional<Point> at = NodeLookup::pressPoint(stage, *node);
    if (!at) return "the node at '" + path + "' cannot be touched";
    // The point is worked out once, before the press, so the release lands on the same spot even
    // if the press moves the node. No tick runs between the two.
    stage.pointerDown(0, at->x, at->y);
    stage.pointerUp(0, at->x, at->y);
    return {};
}

std::string ScriptRunner::printTree(const std::string& path) {
    Stage& stage = session_.app().stage();
    DisplayObject* node = path.empty() ? &stage : NodeLookup::find(stage, path);
    if (!node) return "no node at '" + path + "'";
    std::fputs(DisplayTreeListing::list(stage, *node).c_str(), stdout);
    // stdout may be buffered when it goes to a file or a pipe; flushing puts the listing out
    // before the next action runs.
    std::fflush(stdout);
    return {};
}

}  // namespace tnd
