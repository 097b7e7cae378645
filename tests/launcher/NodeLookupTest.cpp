#include "launcher/NodeLookup.h"

#include <gtest/gtest.h>

#include "NodeTreeFixture.h"

namespace tnd {
namespace {

class NodeLookupTest : public ::testing::Test, protected test::NodeTreeFixture {};

TEST_F(NodeLookupTest, FindsFullPathsAndNameEndingsOnDisplay) {
    struct Case {
        const char* path;
        const DisplayObject* found;
    };
    const Case cases[] = {
        {"Main/GameScene/bar1/lvup", lvup},
        {"/Main//GameScene/bar1/lvup/", lvup},        // empty names are skipped
        {"//bar1/lvup", lvup},                        // the hidden copy comes first but is not on display
        {"//lvup", lvup},
        {"//GameScene/bar1/lvup", lvup},
        {"//Main/GameScene/bar1/lvup", lvup},
        {"//cover", cover},
        {"//Title/logo", logo},
        {"//Hidden/bar1/lvup", nullptr},              // hidden: not on display
        {"//GameScene/lvup", nullptr},                // the names must be consecutive
        {"//stage/Main", nullptr},                    // the stage has no name to match
        {"//", nullptr},
        {"//nothing", nullptr},
        {"Main/nothing", nullptr},
        {"Main/GameScene/bg/deeper", nullptr},        // a shape has no children
    };
    for (const Case& c : cases) EXPECT_EQ(NodeLookup::find(stage, c.path), c.found) << c.path;
    EXPECT_EQ(NodeLookup::find(stage, ""), &stage);

    // A full path reaches hidden nodes too; they are simply not on display.
    DisplayObject* hiddenLvup = NodeLookup::find(stage, "Main/Hidden/bar1/lvup");
    ASSERT_NE(hiddenLvup, nullptr);
    EXPECT_NE(hiddenLvup, lvup);
    EXPECT_FALSE(NodeLookup::onDisplay(*hiddenLvup));
    EXPECT_TRUE(NodeLookup::onDisplay(*lvup));
}

TEST_F(NodeLookupTest, PressPointIsWhereAPressPassesThroughTheNode) {
    // lvup's left half is covered: the centre (120, 220) hits the cover, so the
    // first point of a finer grid over its right half is used.
    const std::optional<Point> atLvup = NodeLookup::pressPoint(stage, *lvup);
    ASSERT_TRUE(atLvup);
    EXPECT_GE(atLvup->x, 120);
    EXPECT_EQ(stage.hitTarget(atLvup->x, atLvup->y), lvup);

    // A shape is never a target itself: a press on it goes through the
    // container it is drawn in, here the scene.
    const std::optional<Point> atBg = NodeLookup::pressPoint(stage, *scene->getChildByName("bg"));
    ASSERT_TRUE(atBg);
    EXPECT_EQ(*atBg, (Point{320, 480}));

    // Covered everywhere, in a container that takes no touches, or hidden: no press.
    lvup->getChildAt(0)->setScaleX(0.5);
    EXPECT_FALSE(NodeLookup::pressPoint(stage, *lvup));
    EXPECT_FALSE(NodeLookup::pressPoint(stage, *logo));
    EXPECT_FALSE(NodeLookup::pressPoint(stage, *hidden->getChildAt(0)));
}

TEST_F(NodeLookupTest, PathsNameUnnamedNodesByIndex) {
    EXPECT_EQ(NodeLookup::pathOf(*lvup), "Main/GameScene/bar1/lvup");
    EXPECT_EQ(NodeLookup::pathOf(*scene->getChildAt(2)), "Main/GameScene/[2]");
    EXPECT_EQ(NodeLookup::pathOf(stage), "");
}

}  // namespace
}  // namespace tnd
