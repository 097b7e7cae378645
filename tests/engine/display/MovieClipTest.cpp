#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace tnd {
namespace {

// A 5-frame clip on the stage that logs every frame entry (frame scripts on all frames).
class ClipFixture : public ::testing::Test {
protected:
    std::shared_ptr<MovieClip> makeClip(std::shared_ptr<Timeline> timeline) {
        auto clip = std::make_shared<MovieClip>();
        part = std::make_shared<Sprite>();
        part->setName("part");
        clip->addChild(part);
        clip->setTimeline(timeline);
        for (int f = 1; f <= clip->totalFrames(); ++f)
            clip->addFrameScript(f, [this, f] { entered.push_back(f); });
        stage.addChild(clip);
        return clip;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) stage.tick();
    }

    Stage stage;
    std::shared_ptr<Sprite> part;
    std::vector<int> entered;
};

TEST_F(ClipFixture, PlaysOneFramePerTickRunsEnteredFramesScriptsAndWraps) {
    auto clip = makeClip(std::make_shared<Timeline>(3));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(entered.empty());  // the first entry waits for the first tick
    ticks(5);
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->stop();
    ticks(2);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(entered.size(), 5u);
}

TEST_F(ClipFixture, NavigationRunsTheTargetFramesScriptOnlyWhenTheFrameChanges) {
    auto timeline = std::make_shared<Timeline>(5);
    timeline->addLabel("end", 5);
    auto clip = makeClip(timeline);
    stage.tick();  // frame 1 entered
    struct Step {
        const char* what;
        std::function<void(MovieClip&)> act;
        int frame;
        bool playing;
        std::vector<int> entered;
    } steps[] = {
        {"gotoAndStop(3)", [](MovieClip& c) { c.gotoAndStop(3); }, 3, false, {3}},
        {"gotoAndStop(3) again", [](MovieClip& c) { c.gotoAndStop(3); }, 3, false, {}},
        {"gotoAndPlay(3): same frame, only plays", [](MovieClip& c) { c.gotoAndPlay(3); }, 3, true, {}},
        {"nextFrame", [](MovieClip& c) { c.nextFrame(); }, 4, false, {4}},
        {"prevFrame", [](MovieClip& c) { c.prevFrame(); }, 3, false, {3}},
        {"gotoAndStop(99) clamps", [](MovieClip& c) { c.gotoAndStop(99); }, 5, false, {5}},
        {"nextFrame at the end only stops", [](MovieClip& c) { c.nextFrame(); }, 5, false, {}},
        {"gotoAndPlay(-4) clamps", [](MovieClip& c) { c.gotoAndPlay(-4); }, 1, true, {1}},
        {"prevFrame at the start only stops", [](MovieClip& c) { c.prevFrame(); }, 1, false, {}},
        {"gotoAndStop(label)", [](MovieClip& c) { EXPECT_TRUE(c.gotoAndStop("end")); }, 5, false, {5}},
        {"unknown label is refused", [](MovieClip& c) { EXPECT_FALSE(c.gotoAndPlay("nowhere")); }, 5, false, {}},
    };
    for (const Step& s : steps) {
        entered.clear();
        s.act(*clip);
        EXPECT_EQ(clip->currentFrame(), s.frame) << s.what;
        EXPECT_EQ(clip->isPlaying(), s.playing) << s.what;
        EXPECT_EQ(entered, s.entered) << s.what;
    }
    EXPECT_EQ(clip->currentLabel(), "end");
}

TEST_F(ClipFixture, DataActionsAllRunInOrderAndAGotoSkipsTheLeftFramesScript) {
    auto timeline = std::make_shared<Timeline>(4);
    timeline->addAction(2, {FrameAction::Kind::GotoAndStop, 4, ""});
    timeline->addAction(2, {FrameAction::Kind::Hide, 0, "part"});  // still runs, after frame 4's actions
    timeline->addAction(4, {FrameAction::Kind::Play, 0, ""});
    EXPECT_FALSE(timeline->addAction(3, {FrameAction::Kind::GotoAndPlay, 9, ""}));
    EXPECT_FALSE(timeline->addAction(0, {FrameAction::Kind::Stop, 0, ""}));
    auto clip = makeClip(timeline);
    ticks(2);
    EXPECT_EQ(entered, (std::vector<int>{1, 4}));  // frame 2's script never ran
    EXPECT_FALSE(part->visible());
    EXPECT_TRUE(clip->isPlaying());  // frame 4's play overrides the goto's stop
    ticks(1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(ClipFixture, StopOnFrameOneAndHideAndRemoveActions) {
    auto timeline = std::make_shared<Timeline>(3);
    timeline->addAction(1, {FrameAction::Kind::Stop, 0, ""});
    timeline->addAction(1, {FrameAction::Kind::Hide, 0, "part"});
    timeline->addAction(1, {FrameAction::Kind::Hide, 0, "missing"});  // harmless
    auto clip = makeClip(timeline);
    ticks(3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(part->visible());

    // A layout guide removes itself from the display on its first frame.
    auto guideTimeline = std::make_shared<Timeline>(1);
    guideTimeline->addAction(1, {FrameAction::Kind::Remove, 0, ""});
    std::weak_ptr<MovieClip> guide;
    {
        auto g = std::make_shared<MovieClip>(guideTimeline);
        guide = g;
        clip->addChild(g);
    }
    ticks(1);
    EXPECT_TRUE(guide.expired());
    EXPECT_EQ(clip->numChildren(), 1);
}

TEST_F(ClipFixture, ActionsNamingAChildActOnThatChildClip) {
    auto timeline = std::make_shared<Timeline>(3);
    timeline->addAction(1, {FrameAction::Kind::Stop, 0, "face"});
    timeline->addAction(2, {FrameAction::Kind::GotoAndPlay, 5, "face"});  // beyond the parent's 3 frames
    timeline->addAction(2, {FrameAction::Kind::Stop, 0, "part"});          // not a clip: ignored
    EXPECT_FALSE(timeline->addAction(2, {FrameAction::Kind::GotoAndStop, 0, "face"}));
    auto clip = makeClip(timeline);
    auto face = std::make_shared<MovieClip>(std::make_shared<Timeline>(6));
    face->setName("face");
    clip->addChild(face);
    stage.tick();  // both enter frame 1; the parent stops the face
    EXPECT_FALSE(face->isPlaying());
    stage.tick();  // the goto is the face's move for this tick: frame 5 is what gets drawn
    EXPECT_EQ(face->currentFrame(), 5);
    EXPECT_TRUE(face->isPlaying());
    EXPECT_TRUE(clip->isPlaying());
    stage.tick();
    EXPECT_EQ(face->currentFrame(), 6);
}

TEST_F(ClipFixture, FramesThatBounceForeverAreCut) {
    auto timeline = std::make_shared<Timeline>(3);
    timeline->addAction(2, {FrameAction::Kind::GotoAndPlay, 3, ""});
    timeline->addAction(3, {FrameAction::Kind::GotoAndPlay, 2, ""});
    auto clip = makeClip(timeline);
    ticks(2);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_GE(entered.size(), 2u);
    EXPECT_LE(entered.size(), 70u);
}

TEST_F(ClipFixture, LayersSetOnlyKeyedPropertiesAndTween) {
    auto timeline = std::make_shared<Timeline>(9);
    int layer = timeline->addLayer("part");
    Keyframe k1;
    k1.frame = 1;
    k1.x = 0;
    k1.alpha = 1;
    k1.easing = Easing::Linear;
    Keyframe k5;
    k5.frame = 5;
    k5.x = 100;  // alpha not keyed here: it holds
    k5.visible = false;
    Keyframe k9;
    k9.frame = 9;
    k9.x = 0;
    timeline->addKeyframe(layer, k1);
    timeline->addKeyframe(layer, k9);
    timeline->addKeyframe(layer, k5);  // out of order: kept sorted
    auto clip = makeClip(timeline);
    part->setY(33);            // never keyed: code owns it
    part->setScaleX(2);
    stage.tick();              // frame 1 entry
    stage.tick();              // frame 2: a quarter of the way to 100
    EXPECT_DOUBLE_EQ(part->x(), 25);
    ticks(3);                  // frame 5
    EXPECT_DOUBLE_EQ(part->x(), 100);
    EXPECT_FALSE(part->visible());
    part->setX(42);            // between keyframes of a span that does not tween
    part->setAlpha(0.5);
    stage.tick();              // frame 6 keeps what code set
    EXPECT_DOUBLE_EQ(part->x(), 42);
    EXPECT_DOUBLE_EQ(part->alpha(), 0.5);
    clip->gotoAndStop(7);      // a jump sets the span's values again
    EXPECT_DOUBLE_EQ(part->x(), 100);
    clip->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(part->x(), 50);
    EXPECT_DOUBLE_EQ(part->alpha(), 1);
    EXPECT_FALSE(part->visible());  // keyed at frame 5 only: frame 3's keyframe leaves it
    EXPECT_DOUBLE_EQ(part->y(), 33);
    EXPECT_DOUBLE_EQ(part->scaleX(), 2);
}

TEST(EasingTest, CurvesMeetAtTheEndsAndBendTheRightWay) {
    struct Case {
        Easing easing;
        double at, expected;
    } cases[] = {
        {Easing::None, 0.5, 0},        {Easing::Linear, 0.25, 0.25}, {Easing::EaseIn, 0.5, 0.25},
        {Easing::EaseOut, 0.5, 0.75},  {Easing::EaseInOut, 0.25, 0.125}, {Easing::EaseInOut, 0.75, 0.875},
        {Easing::EaseIn, 1, 1},        {Easing::EaseOut, 0, 0},      {Easing::Linear, 2, 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(applyEasing(c.easing, c.at), c.expected) << c.at;
}

TEST(TimelineTest, ChildClipFrameIsKeyed) {
    auto timeline = std::make_shared<Timeline>(2);
    int layer = timeline->addLayer("face");
    Keyframe k;
    k.frame = 2;
    k.childFrame = 3;
    EXPECT_TRUE(timeline->addKeyframe(layer, k));
    k.frame = 3;
    EXPECT_FALSE(timeline->addKeyframe(layer, k));
    EXPECT_FALSE(timeline->addKeyframe(7, k));
    auto face = std::make_shared<MovieClip>(std::make_shared<Timeline>(4));
    face->setName("face");
    MovieClip clip;
    clip.addChild(face);
    clip.setTimeline(timeline);
    clip.gotoAndStop(2);
    EXPECT_EQ(face->currentFrame(), 3);
    EXPECT_FALSE(face->isPlaying());
}

TEST(TimelineTest, ClipWithoutTimelineHasOneFrameAndRunsItsScriptOnce) {
    Stage stage;
    auto clip = std::make_shared<MovieClip>();
    int runs = 0;
    clip->addFrameScript(1, [&] { ++runs; });
    clip->addFrameScript(2, [&] { runs += 100; });  // no such frame: ignored
    stage.addChild(clip);
    for (int i = 0; i < 3; ++i) stage.tick();
    EXPECT_EQ(clip->totalFrames(), 1);
    EXPECT_EQ(runs, 1);
}

TEST(TimelineTest, AScriptMayReplaceItselfWhileRunning) {
    Stage stage;
    auto clip = std::make_shared<MovieClip>(std::make_shared<Timeline>(2));
    std::string log;
    clip->addFrameScript(2, [&] {
        log += "a";
        clip->addFrameScript(2, [&] { log += "b"; });
    });
    stage.addChild(clip);
    for (int i = 0; i < 5; ++i) stage.tick();  // 1, 2, 1, 2, 1
    EXPECT_EQ(log, "ab");
}

TEST(StageTickTest, EveryClipAdvancesOnceParentsFirstThenEnterFrame) {
    Stage stage;
    std::vector<std::string> log;
    auto makeClip = [&](const std::string& name) {
        auto c = std::make_shared<MovieClip>(std::make_shared<Timeline>(3));
        c->setName(name);
        c->addFrameScript(2, [&log, name] { log.push_back(name); });
        return c;
    };
    auto a = makeClip("a");
    auto a1 = makeClip("a1");
    auto b = makeClip("b");
    a->addChild(a1);
    stage.addChild(a);
    stage.addChild(b);
    Subscription heard = stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame"); });
    stage.tick();
    log.clear();
    // a's script moves b under a1 and adds a new clip: b still advances once,
    // the new clip waits for the next tick.
    a->addFrameScript(2, [&] {
        log.push_back("a");
        a1->addChild(b);
        a1->addChild(makeClip("late"));  // added during the tick: starts next tick
    });
    stage.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a1", "b", "enterFrame"}));
    EXPECT_EQ(stage.tickCount(), 2u);
}

TEST(StageTickTest, ClipRemovedByAnEarlierScriptIsSkipped) {
    Stage stage;
    auto first = std::make_shared<MovieClip>(std::make_shared<Timeline>(2));
    auto second = std::make_shared<MovieClip>(std::make_shared<Timeline>(2));
    stage.addChild(first);
    stage.addChild(second);
    stage.tick();
    first->addFrameScript(2, [&] { stage.removeChild(second.get()); });
    stage.tick();
    EXPECT_EQ(first->currentFrame(), 2);
    EXPECT_EQ(second->currentFrame(), 1);
}

TEST(StageTickTest, ChangesBetweenTicksAndNodesDroppedDuringOneAreSeen) {
    // The stage keeps the nodes it ticks from one tick to the next while no
    // child list or hook changes; every change must still be seen.
    Stage stage;
    auto first = std::make_shared<MovieClip>(std::make_shared<Timeline>(2));
    stage.addChild(first);
    std::weak_ptr<DisplayObject> dropped;
    {
        auto owned = std::make_shared<MovieClip>(std::make_shared<Timeline>(2));
        dropped = owned;
        stage.addChild(std::move(owned));  // the stage is its only owner
    }
    stage.tick();
    // Removed and released by an earlier script: it lives, unticked, until the tick ends.
    bool aliveAfterRemoval = false;
    first->addFrameScript(2, [&] {
        stage.removeChild(dropped.lock().get());
        aliveAfterRemoval = !dropped.expired();
    });
    stage.tick();
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(dropped.expired());

    // Between ticks: a clip added, a hook set, a clip removed.
    auto added = std::make_shared<MovieClip>(std::make_shared<Timeline>(3));
    stage.addChild(added);
    int hookRuns = 0;
    first->setTickHook([&] { ++hookRuns; });
    stage.tick();
    EXPECT_EQ(added->currentFrame(), 1);
    EXPECT_EQ(hookRuns, 1);
    stage.removeChild(first.get());
    stage.tick();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(added->currentFrame(), 2);
}

TEST(StageTickTest, TickHooksRunLastInDrawingOrderWhileTheirNodeIsOnTheStage) {
    Stage stage;
    std::vector<std::string> log;
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto later = std::make_shared<Sprite>();
    outer->addChild(inner);
    stage.addChild(outer);
    stage.addChild(later);
    Subscription heard = stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame"); });
    later->setTickHook([&] { log.push_back("later"); });
    inner->setTickHook([&] { log.push_back("inner"); });
    outer->setTickHook([&] {
        log.push_back("outer");
        stage.removeChild(later.get());  // taken off before its turn: skipped
    });
    stage.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame", "outer", "inner"}));

    log.clear();
    inner->setTickHook({});
    outer.reset();  // the hook goes with its node
    stage.removeChildren();
    stage.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame"}));
}

TEST(StageTickTest, AThrowingListenerLeavesTheStageTicking) {
    Stage stage;
    int ticks = 0;
    Subscription thrower = stage.addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++ticks;
        throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(stage.tick(), std::runtime_error);
    thrower.reset();
    Subscription counting = stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { ++ticks; });
    stage.tick();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(stage.advancingClips());
}

TEST(StageTickTest, FrameRateAcceptsZeroAndRejectsNegative) {
    Stage stage;
    EXPECT_EQ(stage.frameRate(), 24);
    stage.setFrameRate(0);
    EXPECT_EQ(stage.frameRate(), 0);
    stage.setFrameRate(-3);
    EXPECT_EQ(stage.frameRate(), 0);
    stage.setFrameRate(60);
    EXPECT_EQ(stage.frameRate(), 60);
}

}  // namespace
}  // namespace tnd
