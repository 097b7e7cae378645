#include "input/MyClickManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace tnd {
namespace {

// A stage with two buttons side by side (100 x 100 each) inside a scene, and
// one button outside the scene. Every notification is logged as
// "<type>@<target name>".
class MyClickManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_shared<Sprite>();
        scene->setName("scene");
        stage->addChild(scene);
        a = button("a", 100, 100, *scene);
        b = button("b", 300, 100, *scene);
        outside = button("outside", 100, 400, *stage);
    }

    std::shared_ptr<Sprite> button(const std::string& name, double x, double y, DisplayObjectContainer& parent) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        s->setX(x);
        s->setY(y);
        auto fill = std::make_shared<Shape>();
        fill->fillRect(0, 0, 100, 100, 0x4CC46A);
        s->addChild(fill);
        parent.addChild(s);
        return s;
    }

    MyClickManager::Callback logger() {
        return [this](PointerEvent& e) { log.push_back(e.type() + "@" + e.targetNode()->name()); };
    }

    void tap(double x, double y, int id = 0) {
        stage->pointerDown(id, x, y);
        stage->pointerUp(id, x, y);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    MyClickManager clicks{*stage, -0.3};
    std::shared_ptr<Sprite> scene, a, b, outside;
    std::vector<std::string> log;
};

double red(const DisplayObject& node) { return node.colorTransform().redMultiplier; }

TEST_F(MyClickManagerTest, ClickDarkensWhilePressedAndCarriesTheLocalPosition) {
    double localX = -1, localY = -1;
    clicks.addEventListener(a.get(), [&](PointerEvent& e) {
        log.push_back(e.type());
        localX = e.localX();
        localY = e.localY();
    });
    stage->pointerDown(0, 130, 140);
    EXPECT_DOUBLE_EQ(red(*a), 0.7);
    EXPECT_TRUE(clicks.is_down(a.get()));
    stage->pointerUp(0, 130, 140);
    EXPECT_EQ(log, std::vector<std::string>{"MY_CLICK"});
    EXPECT_TRUE(a->colorTransform().isIdentity());
    EXPECT_DOUBLE_EQ(localX, 30);
    EXPECT_DOUBLE_EQ(localY, 40);
}

TEST_F(MyClickManagerTest, SlidingOffCancelsTheClickAndRestoresTheBrightness) {
    clicks.addEventListener(a.get(), logger());
    clicks.addEventListenerOut(a.get(), logger());
    clicks.addEventListenerMove(a.get(), logger());
    stage->pointerDown(0, 150, 150);
    stage->pointerMove(0, 160, 150);
    stage->pointerMove(0, 350, 150);  // onto b
    EXPECT_TRUE(a->colorTransform().isIdentity());
    stage->pointerMove(0, 150, 150);  // back onto a: the press is over
    stage->pointerUp(0, 150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"MY_MOVE@a", "MY_OUT@a"}));
}

TEST_F(MyClickManagerTest, DisabledNodeNeitherDarkensNorSends) {
    clicks.addEventListenerDownUp(a.get(), logger(), logger());
    clicks.setClickFlg(a.get(), false);
    tap(150, 150);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(a->colorTransform().isIdentity());
    EXPECT_EQ(clicks.getClickFlg(a.get()), false);

    // Disabled while pressed: no click, but the brightness comes back.
    clicks.setClickFlg(a.get(), true);
    stage->pointerDown(0, 150, 150);
    clicks.setClickFlg(a.get(), false);
    stage->pointerUp(0, 150, 150);
    EXPECT_EQ(log, std::vector<std::string>{"MY_DOWN@a"});
    EXPECT_TRUE(a->colorTransform().isIdentity());
}

TEST_F(MyClickManagerTest, LastPressModeDecidesWhatIsSent) {
    struct Case {
        const char* name;
        void (*registerModes)(MyClickManager&, DisplayObject*, const MyClickManager::Callback&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"click", [](MyClickManager& m, DisplayObject* n, const MyClickManager::Callback& cb) { m.addEventListener(n, cb); },
         {"MY_CLICK@a"}},
        {"down", [](MyClickManager& m, DisplayObject* n, const MyClickManager::Callback& cb) { m.addEventListenerDown(n, cb); },
         {"MY_DOWN@a"}},
        {"down-up", [](MyClickManager& m, DisplayObject* n, const MyClickManager::Callback& cb) { m.addEventListenerDownUp(n, cb, cb); },
         {"MY_DOWN@a", "MY_CLICK@a"}},
        {"down-up then click",
         [](MyClickManager& m, DisplayObject* n, const MyClickManager::Callback& cb) {
             m.addEventListenerDownUp(n, cb, cb);
             m.addEventListener(n, cb);
         },
         {"MY_CLICK@a"}},
        {"click then down",
         [](MyClickManager& m, DisplayObject* n, const MyClickManager::Callback& cb) {
             m.addEventListener(n, cb);
             m.addEventListenerDown(n, cb);
         },
         {"MY_DOWN@a"}},
    };
    for (const Case& c : cases) {
        log.clear();
        c.registerModes(clicks, a.get(), logger());
        tap(150, 150);
        EXPECT_EQ(log, c.expected) << c.name;
        clicks.removeEventListener(a.get());
    }
}

TEST_F(MyClickManagerTest, NotificationsBubbleWithThePressedNodeAsTarget) {
    auto inner = button("inner", 10, 10, *a);
    Subscription heard =
        a->addEventListener(MyClick::MY_CLICK, [this](Event& e) { log.push_back("a heard " + e.targetNode()->name()); });
    clicks.addEventListener(inner.get(), logger());
    tap(130, 130);
    EXPECT_EQ(log, (std::vector<std::string>{"MY_CLICK@inner", "a heard inner"}));
}

TEST_F(MyClickManagerTest, BubbleCollectsOnTouchOrSlideAndDoesNotDarken) {
    clicks.addEventListenerDown(a.get(), logger());
    clicks.setDownMeido(a.get(), 0);
    clicks.addEventListenerOver(a.get(), logger());

    stage->pointerDown(1, 150, 150);  // a finger lands on it
    EXPECT_TRUE(a->colorTransform().isIdentity());
    stage->pointerUp(1, 150, 150);
    stage->pointerLeave(1);
    EXPECT_EQ(log, (std::vector<std::string>{"MY_OVER@a", "MY_DOWN@a"}));

    log.clear();
    stage->pointerDown(2, 350, 150);  // pressed elsewhere, then slid onto it
    stage->pointerMove(2, 150, 150);
    EXPECT_EQ(log, std::vector<std::string>{"MY_OVER@a"});
}

TEST_F(MyClickManagerTest, RemoveAllForgetsOnlyTheScenesSubtree) {
    auto parked = std::make_shared<Sprite>();  // registered but not on the display
    clicks.addEventListener(a.get(), logger());
    clicks.addEventListener(b.get(), logger());
    clicks.setKey(b.get(), 7);
    clicks.addEventListener(outside.get(), logger());
    clicks.addEventListener(parked.get(), logger());

    clicks.removeEventListenerAll(scene.get());
    EXPECT_FALSE(clicks.hitCheck(a.get()));
    EXPECT_FALSE(clicks.hitCheck(b.get()));
    EXPECT_TRUE(clicks.hitCheck(parked.get()));
    tap(150, 150);
    tap(350, 150);
    EXPECT_TRUE(a->colorTransform().isIdentity());
    tap(150, 450);
    EXPECT_EQ(log, std::vector<std::string>{"MY_CLICK@outside"});
}

TEST_F(MyClickManagerTest, RestingBrightnessAndPressBrightness) {
    for (bool enabled : {true, false}) {
        clicks.addEventListener(a.get(), logger());
        clicks.setDefaultMeido(a.get(), -0.6);
        clicks.setClickFlg(a.get(), enabled);
        EXPECT_NEAR(red(*a), 0.4, 1e-12);
        stage->pointerDown(0, 150, 150);
        EXPECT_NEAR(red(*a), enabled ? 0.7 : 0.4, 1e-12) << enabled;
        stage->pointerUp(0, 150, 150);
        EXPECT_NEAR(red(*a), 0.4, 1e-12) << enabled;
        clicks.removeEventListener(a.get());
    }
}

TEST_F(MyClickManagerTest, BrightnessTransform) {
    struct Case {
        double b, multiplier, offset;
    };
    for (const Case& c : {Case{-0.3, 0.7, 0}, Case{-1, 0, 0}, Case{0, 1, 0}, Case{0.5, 0.5, 127.5}, Case{1, 0, 255}}) {
        ColorTransform tinted;
        tinted.alphaMultiplier = 0.5;
        a->setColorTransform(tinted);
        MyClick::applyMeido(*a, c.b);
        const ColorTransform& ct = a->colorTransform();
        EXPECT_DOUBLE_EQ(ct.redMultiplier, c.multiplier) << c.b;
        EXPECT_DOUBLE_EQ(ct.blueMultiplier, c.multiplier) << c.b;
        EXPECT_DOUBLE_EQ(ct.greenOffset, c.offset) << c.b;
        EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.5) << c.b;
    }
    a->setColorTransform({});
    a->setAlpha(0);
    MyClick::applyMeido(*a, -0.5);
    EXPECT_TRUE(a->colorTransform().isIdentity());
}

TEST_F(MyClickManagerTest, KeysAndNodesWithoutEntries) {
    clicks.setKey(a.get(), 3);
    clicks.setKeySUB(a.get(), 5);
    std::vector<int> keys;
    clicks.addEventListener(a.get(), [&](PointerEvent& e) {
        keys.push_back(clicks.getKey(e));
        keys.push_back(clicks.getKeySUB(e));
    });
    tap(150, 150);
    EXPECT_EQ(keys, (std::vector<int>{3, 5}));

    Event plain("x");
    b->dispatchEvent(plain);
    EXPECT_EQ(clicks.getKey(plain), 0);
    EXPECT_EQ(clicks.getKeySUB(plain), 0);
    clicks.setDefaultMeido(b.get(), -0.5);
    clicks.setDownMeido(b.get(), -0.5);
    clicks.setClickFlg(b.get(), false);
    clicks.removeEventListener(b.get());
    clicks.removeEventListener(nullptr);
    EXPECT_TRUE(b->colorTransform().isIdentity());
    EXPECT_FALSE(clicks.getClickFlg(b.get()).has_value());
    EXPECT_FALSE(clicks.is_down(b.get()));
    EXPECT_FALSE(clicks.hitCheck(b.get()));
    EXPECT_EQ(clicks.entryCount(), 1);
}

TEST_F(MyClickManagerTest, IsDownNeedsThePointerOnTheNode) {
    clicks.addEventListener(a.get(), logger());
    stage->pointerDown(0, 150, 150);
    EXPECT_TRUE(clicks.is_down(a.get()));
    a->setX(400);  // the node moves away from under the pointer
    EXPECT_FALSE(clicks.is_down(a.get()));
}

TEST_F(MyClickManagerTest, EachFingerOwnsItsPress) {
    clicks.addEventListener(a.get(), logger());
    clicks.addEventListener(b.get(), logger());
    stage->pointerDown(1, 150, 150);
    stage->pointerDown(2, 350, 150);
    stage->pointerUp(2, 350, 150);
    stage->pointerLeave(2);
    EXPECT_DOUBLE_EQ(red(*a), 0.7);
    stage->pointerUp(1, 150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"MY_CLICK@b", "MY_CLICK@a"}));
}

TEST_F(MyClickManagerTest, CallbackMayRemoveItsOwnEntryAndDeadNodesAreDropped) {
    clicks.addEventListener(a.get(), [&](PointerEvent&) {
        clicks.removeEventListenerAll(scene.get());
        log.push_back("clicked");
    });
    tap(150, 150);
    tap(150, 150);
    EXPECT_EQ(log, std::vector<std::string>{"clicked"});

    {
        MyClickManager shortLived(*stage, -0.3);
        shortLived.addEventListener(outside.get(), logger());
    }
    tap(150, 450);  // the manager took its listeners with it
    EXPECT_EQ(log, std::vector<std::string>{"clicked"});

    clicks.addEventListener(b.get(), logger());
    scene->removeChild(b.get());
    b.reset();
    auto fresh = button("fresh", 300, 100, *scene);
    EXPECT_FALSE(clicks.hitCheck(fresh.get()));
    EXPECT_EQ(clicks.entryCount(), 0);
}

}  // namespace
}  // namespace tnd
