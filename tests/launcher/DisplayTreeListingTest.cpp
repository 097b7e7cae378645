/*
 * Checks the text listing of the display tree: one line per node with its path, own visibility,
 * position and the stage point where a press would reach it, or "no". The expected numbers rest on
 * the tree NodeTreeFixture builds.
 */
#include "launcher/DisplayTreeListing.h"

#include <gtest/gtest.h>

#include "NodeTreeFixture.h"
#include "launcher/NodeLookup.h"

namespace tnd {
namespace {

class DisplayTreeListingTest : public ::testing::Test, protected test::NodeTreeFixture {};

TEST_F(DisplayTreeListingTest, ListsEveryNodeUnderTheRootWithWhereATapWouldPress) {
    scene->setName("Game\x1bScene");
    scene->setX(0.05);
    scene->setY(-12.5);
    // With the scene moved, bg covers x 0.05 to 640 and y 0 to 947.5 of the stage, so its middle
    // is 320.025, 473.75. Node [2] ends at y -2.5, above the stage, and has no press point.
    EXPECT_EQ(DisplayTreeListing::list(stage, *scene),
              "Main/Game\\x1bScene frame=1/1 visible=yes x=0.05 y=-12.5 press=320.03,473.75\n"
              "Main/Game\\x1bScene/bg visible=yes x=0 y=0 press=320.03,473.75\n"
              "Main/Game\\x1bScene/bar1 visible=yes x=100 y=200 press=130.05,197.5\n"
              "Main/Game\\x1bScene/bar1/lvup visible=yes x=0 y=0 press=130.05,197.5\n"
              "Main/Game\\x1bScene/bar1/lvup/pic visible=yes x=0 y=0 press=130.05,197.5\n"
              "Main/Game\\x1bScene/[2] visible=yes x=600 y=0 press=no\n"
              "Main/Game\\x1bScene/cover visible=yes x=100 y=200 press=112.55,207.5\n");

    const std::string all = DisplayTreeListing::list(stage, stage);
    EXPECT_EQ(all.substr(0, all.find('\n')), "Main visible=yes x=0 y=0 press=320.03,473.75");
    EXPECT_NE(all.find("\nMain/Hidden visible=no x=0 y=0 press=no\n"), std::string::npos);
    // The visible field is the node's own flag, while press also depends on the ancestors, here
    // the invisible Hidden.
    EXPECT_NE(all.find("\nMain/Hidden/bar1/lvup visible=yes x=0 y=0 press=no\n"), std::string::npos);
    EXPECT_NE(all.find("\nMain/Title/logo visible=yes x=300 y=600 press=no\n"), std::string::npos);
}

}  // namespace
}  // namespace tnd
