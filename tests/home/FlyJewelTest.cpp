/*
 * Drives the flying lights by calling _play_loop by hand, one call per tick, and reads the state
 * of their groups after each call. One test switches groups on and off by jewel number, one
 * records when flights begin and end, and one follows the pictures during a flight. Flights are
 * read from anim_flg, which is 0 at rest and serves as the picture counter while a group flies.
 */
#include "support/screen/ScreenFixture.h"

#include <memory>
#include <vector>

#include "engine/display/Bitmap.h"
#include "home/FlyJewel.h"
#include "shell/BitmapDataMaster.h"

namespace tnd::test {
namespace {

class FlyJewelTest : public ScreenFixture {
protected:
    // GoogleTest builds a new fixture for each test, so the pause and the flags start afresh and
    // the tick numbers below hold.
    FlyJewelTest() { lights = create<FlyJewel>("FlyJewel"); }

    std::shared_ptr<FlyJewel> lights;
};

// Groups 1 and 2 always may fly; jewels 1 to 5 and 8 own groups 3 to 8.
TEST_F(FlyJewelTest, EachJewelSwitchesItsOwnGroupOnly) {
    for (int32_t g = 1; g <= FlyJewel::kGroups; ++g) {
        const FlyJewel::Group& group = lights->group(g);
        EXPECT_EQ(group.kaihouFlg, g <= 2 ? 1 : 0) << g;
        EXPECT_FALSE(group.clip->visible()) << g;
        EXPECT_EQ(group.anim_flg, 0) << g;
        EXPECT_EQ(group.get_frame, 2) << g;
        EXPECT_EQ(group.clip->currentFrame(), 2) << g;
    }
    // Indexed by jewel number from 1; a value of 0 means the jewel owns no group. Jewel 5 owns
    // group 7, jewel 6 none, jewel 8 group 8.
    const int32_t owner[19] = {0, 3, 4, 5, 6, 7, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t no = 1; no <= 18; ++no) {
        EXPECT_EQ(FlyJewel::groupOf(no), owner[no]) << no;
        lights->_openFlg(no);
        if (owner[no] != 0) {
            EXPECT_EQ(lights->group(owner[no]).kaihouFlg, 1) << no;
        }
        lights->_mikaihou_set(no);
        if (owner[no] != 0) {
            EXPECT_EQ(lights->group(owner[no]).kaihouFlg, 0) << no;
        }
    }
    EXPECT_EQ(lights->group(1).kaihouFlg, 1);
    EXPECT_EQ(lights->group(2).kaihouFlg, 1);
}

// With no jewel unlocked only groups 1 and 2 fly, at most one setting off
// every 97 ticks; a flight shows 529 frames and hides on its 530th tick.
TEST_F(FlyJewelTest, OnlyGroupsThatMayFlySetOffAfterThePause) {
    struct Launch {
        int tick;
        int32_t group;
    };
    std::vector<Launch> launches;
    std::vector<int> shownFor(FlyJewel::kGroups + 1, 0);
    std::vector<int> start(FlyJewel::kGroups + 1, -1);
    for (int tick = 1; tick <= 24 * 120; ++tick) {
        // A start or an end shows as a change of anim_flg across one call, so the old values are
        // kept.
        std::vector<int32_t> before(FlyJewel::kGroups + 1);
        for (int32_t g = 1; g <= FlyJewel::kGroups; ++g) before[g] = lights->group(g).anim_flg;
        lights->_play_loop();
        for (int32_t g = 1; g <= FlyJewel::kGroups; ++g) {
            const FlyJewel::Group& group = lights->group(g);
            if (before[g] == 0 && group.anim_flg != 0) {
                launches.push_back({tick, g});
                start[g] = tick;
            }
            if (before[g] != 0 && group.anim_flg == 0) {
                // A flight that sets off on tick 97 ends on tick 626: 529 apart, or 530 ticks with
                // both ends counted.
                EXPECT_EQ(tick - start[g], 529) << "group " << g;
                EXPECT_FALSE(group.clip->visible());
            }
        }
    }
    // Stops the test on a short list, since the next line reads entry 0.
    ASSERT_GE(launches.size(), 4u);
    EXPECT_EQ(launches[0].tick, 97);
    for (size_t i = 0; i < launches.size(); ++i) {
        EXPECT_LE(launches[i].group, 2) << i;
        if (i > 0) {
            EXPECT_GE(launches[i].tick - launches[i - 1].tick, 97) << i;
        }
    }
}

// On even frames holder k shows spinning picture (counter + k) modulo 18,
// the shared picture of the cache, and the counter moves on by one.
TEST_F(FlyJewelTest, JewelsTurnOnePictureEverySecondFrameEachOneAhead) {
    BitmapDataMaster& pictures = *main().bitmapDataMaster;
    int32_t g = 0;
    while (g == 0) {
        lights->_play_loop();
        for (int32_t i = 1; i <= 2; ++i)
            if (lights->group(i).anim_flg != 0) g = i;
    }
    const FlyJewel::Group& group = lights->group(g);
    EXPECT_TRUE(group.clip->visible());
    EXPECT_EQ(group.get_frame, 3);
    // Sixty ticks stay well inside a flight of 529 and give about 30 picture changes, so the index
    // passes 18 and starts again at 0.
    for (int tick = 0; tick < 60; ++tick) {
        // Read before the call because the pictures follow the old value: with 17, jewel 1 shows
        // picture 0 and jewel 2 picture 1.
        const int32_t counter = group.anim_flg;
        lights->_play_loop();
        EXPECT_EQ(group.clip->currentFrame(), group.get_frame);
        if (group.get_frame % 2 != 0) {
            EXPECT_EQ(group.anim_flg, counter);
            continue;
        }
        EXPECT_EQ(group.anim_flg, counter + 1);
        for (int32_t k = 1; k <= FlyJewel::kJewels; ++k)
            EXPECT_EQ(group.spin[static_cast<size_t>(k)]->bitmapData(),
                      pictures.spinJewelBitmapdata((counter + k) % FlyJewel::kSpinPictures))
                << "frame " << group.get_frame << " jewel " << k;
    }
}

}  // namespace
}  // namespace tnd::test
