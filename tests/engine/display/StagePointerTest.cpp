#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/PointerEvent.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace tnd {
namespace {

// stage > group > (left, right): two 100 × 100 buttons side by side at y 0..100.
// Every node logs what it hears as "node:type".
class PointerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        stage.setName("stage");
        group = std::make_shared<Sprite>();
        group->setName("group");
        stage.addChild(group);
        left = button("left", 0);
        right = button("right", 100);
        for (DisplayObject* node : {static_cast<DisplayObject*>(&stage), static_cast<DisplayObject*>(group.get()),
                                    static_cast<DisplayObject*>(left.get()), static_cast<DisplayObject*>(right.get())})
            listen(node);
    }

    std::shared_ptr<Sprite> button(const std::string& name, double x) {
        auto b = std::make_shared<Sprite>();
        b->setName(name);
        b->setX(x);
        auto art = std::make_shared<Shape>();
        art->fillRect(0, 0, 100, 100, 0xffffff);
        b->addChild(art);
        group->addChild(b);
        return b;
    }

    void listen(DisplayObject* node) {
        for (const char* type : {PointerEvent::DOWN, PointerEvent::UP, PointerEvent::OVER, PointerEvent::OUT,
                                 PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT, PointerEvent::RELEASE_OUTSIDE,
                                 PointerEvent::LEAVE_STAGE}) {
            kept.push_back(node->addEventListener(type, [this, node](Event& e) {
                // Only where the event is heard first, so bubbling shows as one line per node.
                auto& p = static_cast<PointerEvent&>(e);
                std::string line = node->name() + ":" + e.type();
                if (e.targetNode() != node) line += "<" + e.targetNode()->name();
                if (p.pointerId() != 0) line += "#" + std::to_string(p.pointerId());
                log.push_back(line);
            }));
        }
    }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    Stage stage;
    std::shared_ptr<Sprite> group, left, right;
    std::vector<std::string> log;
    std::vector<Subscription> kept;
};

using Lines = std::vector<std::string>;

TEST_F(PointerFixture, PressBubblesAndCarriesLocalPosition) {
    double localX = -1;
    Subscription pressed =
        right->addEventListener(PointerEvent::DOWN, [&](Event& e) { localX = static_cast<PointerEvent&>(e).localX(); });
    stage.pointerMove(0, 150, 50);
    take();
    stage.pointerDown(0, 150, 50);
    EXPECT_EQ(take(), (Lines{"right:pointerDown", "group:pointerDown<right", "stage:pointerDown<right"}));
    EXPECT_DOUBLE_EQ(localX, 50);
    EXPECT_TRUE(stage.pointerPressed(0));
}

TEST_F(PointerFixture, MovingBetweenSiblingsSendsOutRollOutRollOverOver) {
    stage.pointerMove(0, 50, 50);
    // Coming onto the stage: every node from the stage down is rolled over.
    EXPECT_EQ(take(), (Lines{"stage:rollOver", "group:rollOver", "left:rollOver", "left:pointerOver",
                             "group:pointerOver<left", "stage:pointerOver<left"}));
    stage.pointerMove(0, 150, 50);
    // group stays under the pointer: no roll events for it.
    EXPECT_EQ(take(), (Lines{"left:pointerOut", "group:pointerOut<left", "stage:pointerOut<left", "left:rollOut",
                             "right:rollOver", "right:pointerOver", "group:pointerOver<right",
                             "stage:pointerOver<right"}));
    stage.pointerMove(0, 160, 60);  // same target: nothing but moves (not logged)
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerFixture, ReleaseElsewhereSendsReleaseOutsideToThePressedNode) {
    stage.pointerDown(0, 50, 50);
    stage.pointerMove(0, 150, 50);
    take();
    stage.pointerUp(0, 150, 50);
    EXPECT_EQ(take(), (Lines{"right:pointerUp", "group:pointerUp<right", "stage:pointerUp<right",
                             "left:releaseOutside", "group:releaseOutside<left", "stage:releaseOutside<left"}));
    EXPECT_FALSE(stage.pointerPressed(0));
    stage.pointerDown(0, 150, 50);
    take();
    stage.pointerUp(0, 150, 50);  // same node: no release outside
    EXPECT_EQ(take(), (Lines{"right:pointerUp", "group:pointerUp<right", "stage:pointerUp<right"}));
}

TEST_F(PointerFixture, LeavingTheStageEndsThePointer) {
    stage.pointerDown(0, 50, 50);
    take();
    stage.pointerLeave(0);
    EXPECT_EQ(take(), (Lines{"left:pointerOut", "group:pointerOut<left", "stage:pointerOut<left", "left:rollOut",
                             "group:rollOut", "stage:rollOut", "left:releaseOutside", "group:releaseOutside<left",
                             "stage:releaseOutside<left", "stage:pointerLeaveStage"}));
    EXPECT_FALSE(stage.pointerPressed(0));
    stage.pointerLeave(0);  // unknown pointer: nothing
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerFixture, PointersAreTrackedSeparately) {
    stage.pointerDown(1, 50, 50);
    stage.pointerDown(2, 150, 50);
    take();
    stage.pointerUp(1, 50, 50);
    EXPECT_EQ(take(), (Lines{"left:pointerUp#1", "group:pointerUp<left#1", "stage:pointerUp<left#1"}));
    EXPECT_TRUE(stage.pointerPressed(2));
    EXPECT_EQ(stage.pointerPosition(2), (Point{150, 50}));
}

TEST_F(PointerFixture, ADestroyedNodeIsDroppedFromTracking) {
    stage.pointerMove(0, 50, 50);
    Subscription removing = left->addEventListener(PointerEvent::DOWN, [this](Event&) { group->removeChild(left.get()); });
    std::weak_ptr<Sprite> watch = left;
    stage.pointerDown(0, 50, 50);
    left.reset();  // only the pointer's weak reference is left
    EXPECT_TRUE(watch.expired());
    take();
    // The old node is gone: no out for it, but its parent is left and the stage is the target now.
    stage.pointerMove(0, 50, 50);
    EXPECT_EQ(take(), (Lines{"group:rollOut", "stage:pointerOver"}));
}

}  // namespace
}  // namespace tnd
