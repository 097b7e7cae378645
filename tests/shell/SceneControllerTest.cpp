#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/Timeline.h"
#include "engine/system/VirtualClock.h"
#include "shell/SceneController.h"
#include "shell/VisibleArea.h"

namespace tnd {
namespace {

// A scene that writes every call it gets into a shared log, as "Name.verb".
class LoggingScene : public IFScene {
public:
    LoggingScene(std::string name, std::vector<std::string>& log, std::function<void()> onBuild)
        : name_(std::move(name)), log_(log) {
        log_.push_back(name_ + ".new");
        if (onBuild) onBuild();
    }
    void _start() override { log_.push_back(name_ + "._start"); }
    void _remove() override { log_.push_back(name_ + "._remove"); }
    void _delete() override { log_.push_back(name_ + "._delete"); }
    void _taiki() override { log_.push_back(name_ + "._taiki"); }
    void _fukki() override { log_.push_back(name_ + "._fukki"); }
    void _chudan() override {
        log_.push_back(name_ + "._chudan");
        if (throwOnChudan) throw std::runtime_error("save failed");
    }
    void _active() override { log_.push_back(name_ + "._active"); }

    bool throwOnChudan = false;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override { build(960); }

    void build(int32_t displayHeight) {
        controller.reset();
        stage = std::make_shared<Stage>();
        root = std::make_shared<Sprite>();
        stage->addChild(root);
        layers = std::make_unique<RootLayers>(*root);
        auto timeline = std::make_shared<Timeline>(18);
        cover = std::make_shared<MovieClip>(timeline);
        cover->setName("Loading");
        SceneControllerContext ctx;
        ctx.layers = layers.get();
        ctx.stage = stage.get();
        ctx.clock = &clock;
        ctx.displayHeight = displayHeight;
        ctx.loading = cover;
        ctx.black = std::make_shared<BitmapData>(50, 50, 0xFF000000);
        ctx.requestPush = [this] { return pushAnswer; };
        ctx.ads = ads;
        controller = std::make_unique<SceneController>(ctx);
        controller->set_fps_ok_per(50);
        for (const char* name : {"A", "B", "C", "D"}) {
            std::string n = name;
            controller->registScence({n, [this, n] {
                auto scene = std::make_shared<LoggingScene>(n, log, onBuild);
                scene->setName(n);
                scenes[n] = scene.get();
                return scene;
            }});
        }
    }

    // One tick at the given tick length.
    void tick(double ms = 1000.0 / 24) {
        clock.advance(ms);
        stage->tick();
    }
    // Ticks until the current switch has started; returns how many it took.
    int ticksUntilStarted(int limit = 200, double ms = 1000.0 / 24) {
        for (int i = 1; i <= limit; ++i) {
            tick(ms);
            if (controller->isStarted()) return i;
        }
        return -1;
    }
    void switchTo(const std::string& name) {
        controller->toScene(name);
        ASSERT_GT(ticksUntilStarted(), 0);
        log.clear();
    }

    VirtualClock clock;
    std::shared_ptr<Stage> stage;
    DisplayObjectContainer& in(RootLayer layer) { return (*layers)[layer]; }

    std::shared_ptr<Sprite> root;
    std::unique_ptr<RootLayers> layers;
    std::shared_ptr<MovieClip> cover;
    std::unique_ptr<SceneController> controller;
    std::vector<std::string> log;
    std::map<std::string, LoggingScene*> scenes;
    std::function<void()> onBuild;
    bool pushAnswer = true;
    AdHooks* ads = nullptr;
};

// An advertising side whose interstitial shows at every fourth counted switch
// and stays until the test closes it.
struct FakeAds : AdHooks {
    bool sceneChangeOn() const override { return true; }
    void countSceneChange() override { ++count; }
    void stopFullScreenAds() override { ++stops; }
    bool interstitialShowing() const override { return showing; }
    bool startInterstitialForSwitch(bool interAD_display) override {
        if (!interAD_display || count < 4) return false;
        count = 0;
        showing = true;
        return true;
    }
    int count = 0;
    int stops = 0;
    bool showing = false;
};

TEST_F(SceneControllerTest, ReplacesTheSceneBehindTheCover) {
    switchTo("A");
    controller->toScene("B");
    EXPECT_EQ(log, (std::vector<std::string>{"A._remove"}));
    EXPECT_EQ(cover->currentFrame(), 2);
    EXPECT_TRUE(cover->visible());
    EXPECT_EQ(cover->parent(), &in(RootLayer::Cover));

    for (int i = 0; i < 7; ++i) tick();
    EXPECT_EQ(cover->currentFrame(), 9);
    EXPECT_EQ(log.size(), 1u);  // nothing swapped while the cover closes

    tick();  // frame 10: old deleted, new built, and (6 ticks passed) started
    EXPECT_EQ(log, (std::vector<std::string>{"A._remove", "A._delete", "B.new", "B._start"}));
    EXPECT_EQ(controller->getStartClass(), "B");
    EXPECT_EQ(in(RootLayer::Scenes).getChildByName("A"), nullptr);

    for (int i = 0; i < 7; ++i) tick();
    EXPECT_EQ(cover->parent(), nullptr);  // opened and gone at frame 18
}

TEST_F(SceneControllerTest, FrameRateWindowNeedsSixTicksLaterAndEightAtFirstStart) {
    // A scene that takes 600 ms to build makes the window start again after
    // the frame-10 tick; then the required count of ticks must arrive.
    struct Case {
        bool firstStart;
        int ticksAfterSwap;
    };
    for (Case c : {Case{false, 6}, Case{true, 8}}) {
        build(960);
        switchTo("A");
        if (c.firstStart) {
            controller->onetime_set_fps_ok_per(60);
            controller->onetime_set_fps_ok_sec(0.5);
        }
        onBuild = [this] { clock.advance(600); };
        controller->toScene("B");
        for (int i = 0; i < 8; ++i) tick();
        onBuild = nullptr;
        EXPECT_FALSE(controller->isStarted());
        EXPECT_EQ(cover->currentFrame(), 11);
        EXPECT_EQ(ticksUntilStarted(), c.ticksAfterSwap) << (c.firstStart ? "first start" : "later");
    }
}

TEST_F(SceneControllerTest, SlowTicksKeepTheCoverClosedUntilTheRateRecovers) {
    controller->toScene("A");
    EXPECT_EQ(ticksUntilStarted(100, 100.0), -1);  // 10 ticks a second: below half of 24
    EXPECT_EQ(cover->currentFrame(), 11);
    EXPECT_GT(ticksUntilStarted(20), 0);
    EXPECT_EQ(log.back(), "A._start");
}

TEST_F(SceneControllerTest, StandbyScenesReturnInOrder) {
    switchTo("A");
    controller->addScene("B");
    ASSERT_GT(ticksUntilStarted(), 0);
    controller->addScene("C");
    ASSERT_GT(ticksUntilStarted(), 0);
    EXPECT_EQ(controller->getTaikiClass(), "B");
    EXPECT_EQ(controller->getTaikiAndTaikiClass(), "A");
    EXPECT_THROW(
        {
            try {
                controller->addScene("D");
            } catch (const SceneControllerError& e) {
                EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
                throw;
            }
        },
        SceneControllerError);
    EXPECT_EQ(controller->getStartClass(), "C");  // nothing changed
    log.clear();

    controller->toTaikiFukki();
    ASSERT_GT(ticksUntilStarted(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"C._remove", "C._delete", "B._fukki"}));
    EXPECT_EQ(controller->getTaikiClass(), "A");  // the second standby moved up and stays

    controller->addScene("D");
    ASSERT_GT(ticksUntilStarted(), 0);
    log.clear();
    controller->toTaikiAndTaikiFukki();
    ASSERT_GT(ticksUntilStarted(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"D._remove", "B._remove", "D._delete", "B._delete", "A._fukki"}));
    EXPECT_EQ(controller->getTaikiScene(), nullptr);
    EXPECT_EQ(controller->getTaikiAndTaikiScene(), nullptr);
    EXPECT_EQ(scenes["A"]->parent(), &in(RootLayer::Scenes));
}

TEST_F(SceneControllerTest, TwoAddScenesBeforeTheCoverClosesLeaveNoStandbyShown) {
    switchTo("A");
    controller->addScene("B");
    tick();
    controller->addScene("C");
    ASSERT_GT(ticksUntilStarted(), 0);
    EXPECT_EQ(controller->getTaikiAndTaikiScene(), scenes["A"]);
    EXPECT_EQ(scenes["A"]->parent(), nullptr);
    EXPECT_EQ(log.back(), "C._start");
}

TEST_F(SceneControllerTest, UnregisteredClassFailsWhenTheCoverCloses) {
    controller->toScene("Nowhere");
    for (int i = 0; i < 7; ++i) tick();
    try {
        tick();
        FAIL() << "expected an error";
    } catch (const SceneControllerError& e) {
        EXPECT_STREQ(e.what(), "★ERROR:Nowhereはシーンコントローラーに登録されていません！！");
    }
}

TEST_F(SceneControllerTest, SuspendAndResumeReachOnlyAStartedScene) {
    controller->toScene("A");
    tick();
    controller->_chudan();
    controller->_active();
    EXPECT_EQ(log, (std::vector<std::string>{}));  // during the switch: no scene

    ASSERT_GT(ticksUntilStarted(), 0);
    log.clear();
    scenes["A"]->throwOnChudan = true;
    controller->_chudan();  // the scene's error is swallowed
    controller->_active();
    EXPECT_EQ(log, (std::vector<std::string>{"A._chudan", "A._active"}));

    // The remembered scene is gone: the scene built after it (which may well
    // sit at the same address) was never suspended and gets no resume.
    controller->_chudan();
    switchTo("B");
    controller->_active();
    EXPECT_EQ(log, (std::vector<std::string>{}));
}

TEST_F(SceneControllerTest, ASwitchDuringASwitchTakesTheNewTarget) {
    switchTo("A");
    controller->toScene("B");
    for (int i = 0; i < 8; ++i) tick(100);  // swapped at frame 10, but too slow to start
    ASSERT_FALSE(controller->isStarted());
    controller->toScene("C");
    EXPECT_EQ(cover->currentFrame(), 2);
    ASSERT_GT(ticksUntilStarted(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"A._remove", "A._delete", "B.new", "B._remove", "B._delete", "C.new",
                                             "C._start"}));
}

TEST_F(SceneControllerTest, ASwitchInterruptedBeforeTheCoverClosesTakesEveryOldSceneAway) {
    // A switch interrupted by another before the cover closed: every scene
    // but the new one is deleted once and leaves the display.
    auto started = [this](const std::string& name) {
        controller->addScene(name);
        ASSERT_GT(ticksUntilStarted(), 0);
    };
    struct Case {
        const char* name;
        std::function<void()> interrupted;
        bool byAddScene = false;
    };
    const Case cases[] = {
        {"toScene", [this] { controller->toScene("B"); }, true},
        {"addScene", [this] { controller->addScene("B"); }},
        {"toTaikiFukki",
         [&] {
             started("B");
             controller->toTaikiFukki();
         }},
        {"toTaikiAndTaikiFukki",
         [&] {
             started("B");
             started("C");
             controller->toTaikiAndTaikiFukki();
         }},
    };
    for (const Case& c : cases) {
        build(960);
        switchTo("A");
        c.interrupted();
        tick();
        const int shown = in(RootLayer::Scenes).numChildren();
        if (c.byAddScene)
            controller->addScene("D");
        else
            controller->toScene("D");
        EXPECT_EQ(in(RootLayer::Scenes).numChildren(), shown) << c.name << ": nothing leaves before the cover closes";
        ASSERT_GT(ticksUntilStarted(), 0) << c.name;
        for (const char* old : {"A", "B", "C"}) {
            if (!scenes.count(old)) continue;
            EXPECT_EQ(in(RootLayer::Scenes).getChildByName(old), nullptr) << c.name << ": " << old;
            EXPECT_EQ(std::count(log.begin(), log.end(), std::string(old) + "._delete"), 1) << c.name << ": " << old;
        }
        EXPECT_EQ(controller->getTaikiScene(), nullptr) << c.name;
        EXPECT_EQ(controller->getTaikiAndTaikiScene(), nullptr) << c.name;
        EXPECT_EQ(log.back(), "D._start") << c.name;
        scenes.clear();
        log.clear();
    }
}

TEST_F(SceneControllerTest, TheFourthCountedSwitchWaitsForTheInterstitial) {
    FakeAds fake;
    ads = &fake;
    build(960);
    switchTo("A");  // no current scene: not counted
    EXPECT_EQ(fake.count, 0);
    controller->toScene("B", false);  // not counted, no ad stopped
    ASSERT_GT(ticksUntilStarted(), 0);
    EXPECT_EQ(fake.stops, 1);
    for (const char* name : {"C", "D", "A"}) switchTo(name);
    EXPECT_EQ(fake.count, 3);
    EXPECT_EQ(fake.stops, 4);

    controller->toScene("B");
    EXPECT_EQ(ticksUntilStarted(100), -1);  // the interstitial holds the cover
    EXPECT_TRUE(fake.showing);
    EXPECT_EQ(cover->currentFrame(), 11);
    EXPECT_EQ(log.back(), "B.new");
    fake.showing = false;  // closed
    EXPECT_GT(ticksUntilStarted(12), 0);
    EXPECT_EQ(log.back(), "B._start");
}

TEST_F(SceneControllerTest, BlackBandsStayAboveScenesAndCoverOnTheTallestScreens) {
    build(1137);
    EXPECT_FALSE(controller->blackBandsShown());
    build(1160);
    ASSERT_TRUE(controller->blackBandsShown());
    DisplayObjectContainer& bands = in(RootLayer::Bands);
    EXPECT_GT(root->getChildIndex(&bands), root->getChildIndex(&in(RootLayer::Scenes)));
    EXPECT_GT(root->getChildIndex(&bands), root->getChildIndex(&in(RootLayer::Cover)));
    for (const char* name : {"A", "B", "C"}) {
        switchTo(name);
        ASSERT_EQ(bands.numChildren(), 2) << name;
        EXPECT_EQ(bands.getChildAt(0)->name(), "blackObi");
        Rect top = bands.getChildAt(0)->getBounds(root.get());
        EXPECT_DOUBLE_EQ(top.y, -249);
        EXPECT_DOUBLE_EQ(top.width, 640);
        EXPECT_DOUBLE_EQ(top.height, 150);
        Rect bottom = bands.getChildAt(1)->getBounds(root.get());
        EXPECT_DOUBLE_EQ(bottom.y, 1059);
        EXPECT_DOUBLE_EQ(bottom.height, 150);
    }
}

TEST_F(SceneControllerTest, DebugMonitorIsAddedOnceAndStaysAboveEveryNewScene) {
    build(1160);
    controller->set_debug_on(10, 20);
    controller->set_debug_on(30, 40);
    DisplayObjectContainer& debug = in(RootLayer::Debug);
    ASSERT_EQ(debug.numChildren(), 1);
    DisplayObject* monitor = debug.getChildAt(0);
    EXPECT_EQ(monitor->x(), 10);
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), &debug);
    for (const char* name : {"A", "B"}) {
        switchTo(name);
        EXPECT_EQ(debug.numChildren(), 1) << name;
    }
}

TEST_F(SceneControllerTest, ParentSceneAndPushCount) {
    switchTo("A");
    auto popup = std::make_shared<Sprite>();
    auto button = std::make_shared<Sprite>();
    popup->addChild(button);
    scenes["A"]->addChild(popup);
    EXPECT_EQ(controller->getParentScene(button.get()), scenes["A"]);
    EXPECT_EQ(controller->getParentScene(root.get()), nullptr);

    controller->push_display();
    pushAnswer = false;  // already requested once: the root declines
    controller->push_display();
    EXPECT_EQ(controller->pushCnt, 1);
}

TEST(VisibleArea, ScreensOfEveryShape) {
    struct Case {
        int32_t x, y;
        bool windows;
        int32_t width, height;
    };
    const Case cases[] = {
        {1080, 1920, false, 640, 1137}, {750, 1334, false, 640, 1138}, {1536, 2048, false, 720, 960},
        {1125, 2436, false, 640, 1160}, {640, 960, false, 640, 960},   {1125, 2436, true, 640, 960},
    };
    for (const Case& c : cases) {
        VisibleArea a = computeVisibleArea(c.x, c.y, c.windows);
        EXPECT_EQ(a.width, c.width) << c.x << "x" << c.y;
        EXPECT_EQ(a.height, c.height) << c.x << "x" << c.y;
    }
}

}  // namespace
}  // namespace tnd
