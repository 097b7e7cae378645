/*
 * Steps three popups tick by tick on a bare root and checks on which frames they accept taps, play
 * sounds and close. Each test creates one popup, fills it with _set, then alternates _play_loop
 * with tap and reads the frame of the running clip. Opening puts a popup at x 0 and closing parks
 * it at -3000, from where it must open again without being rebuilt. Sounds are read from a call
 * log that keeps growing during a test, so the counts are compared with the round number.
 */
#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <string>

#include "engine/art/ArtParts.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "home/Item_buy.h"
#include "home/Kobetsu_kaenai.h"
#include "home/Kobetsu_kanryo.h"

namespace tnd::test {
namespace {

// The item tab's three popups, each alone on a bare root.
class ItemPopupsTest : public ScreenFixture {
protected:
    // Compares the beginning of each log entry, so anything logged after the sound's name is
    // ignored; pass a name that no other sound's name begins with.
    int played(const std::string& sound) const {
        const auto& calls = audio.calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind("play " + sound, 0) == 0;
        }));
    }
    // The frame of "_in3" is the ray's colour and equals the jewel number.
    static int rayFrame(MovieClip& light) { return requirePart<MovieClip>(light, "_in3")->currentFrame(); }
};

// The three waves come one per tick at frames 3, 13 and 22, in the jewel's
// colour; "kekka" sounds once after 3, "kira" once after 70, OK only after 118.
TEST_F(ItemPopupsTest, TheResultLightsSoundsAndOkFollowTheirFrames) {
    std::shared_ptr<Kobetsu_kanryo> pop = create<Kobetsu_kanryo>("KanryoPop");
    EXPECT_TRUE(pop->_play_loop());
    EXPECT_EQ(pop->x(), -3000);
    for (int round = 1; round <= 2; ++round) {
        // Two different jewels, so rays still showing the colour of round one would fail round
        // two.
        const int32_t jewel = round == 1 ? 7 : 12;
        pop->_set(jewel, 3, 100, 1000, 27);
        EXPECT_EQ(pop->x(), 0);
        EXPECT_TRUE(pop->visible());
        EXPECT_EQ(pop->get_no, jewel);
        EXPECT_EQ(pop->get_patan, 3);
        EXPECT_EQ(played("BuySound"), round);
        MovieClip& first = *requirePart<MovieClip>(*pop->_in, "light1");
        MovieClip& second = *requirePart<MovieClip>(*pop->_in, "light6");
        MovieClip& third = *requirePart<MovieClip>(*pop->_in, "light15");
        // Closing leaves the lights on frame 2 (checked below), so in round two _set must have
        // rewound them.
        EXPECT_EQ(first.currentFrame(), 1) << "lit again";
        int waveAt[4] = {0, 0, 0, 0};
        for (int tick = 1; tick <= 136; ++tick) {
            // Read before the tick: a wave noted at 3 was raised by the tick that began on frame
            // 3, and OK must still refuse after the tick that began on 118.
            const int frame = pop->_in->currentFrame();
            EXPECT_FALSE(pop->_play_loop());
            // Keeps the first frame on which a wave is seen; slot 0 stays unused because waves
            // count from 1.
            if (pop->wave > 0 && waveAt[pop->wave] == 0) waveAt[pop->wave] = frame;
            if (frame <= 118) {
                EXPECT_FALSE(tap(*pop->toOk)) << frame;
            }
        }
        EXPECT_EQ(waveAt[1], 3);
        EXPECT_EQ(waveAt[2], 13);
        EXPECT_EQ(waveAt[3], 22);
        EXPECT_EQ(rayFrame(first), jewel);
        EXPECT_EQ(rayFrame(second), jewel);
        EXPECT_EQ(rayFrame(third), jewel);
        EXPECT_EQ(played("RecKekkaSound"), round);
        EXPECT_EQ(played("RecKiraSound"), round);
        EXPECT_EQ(pop->_in->currentFrame(), Kobetsu_kanryo::anim_end);
        ASSERT_TRUE(tap(*pop->toOk));
        EXPECT_EQ(first.currentFrame(), 2);
        EXPECT_EQ(third.currentFrame(), 2);
        EXPECT_FALSE(tap(*pop->toOk)) << "input off";
        // The tick after OK reports closed and parks the popup; further ticks keep returning true.
        EXPECT_TRUE(pop->_play_loop());
        EXPECT_EQ(pop->x(), -3000);
        EXPECT_TRUE(pop->_play_loop());
    }
    // Each unit letter is a factor of 1000 starting at A, so 1000 reads 1.000B and, in the
    // confirmation test, 6.56e9 reads 6.560D.
    EXPECT_EQ(requirePart<TextField>(*pop->_in, "after_point.kingaku")->text() +
                  requirePart<TextField>(*pop->_in, "after_point.kingaku_tani")->text(),
              "1.000B");
}

// OK of "not yet" shows once the opening passes frame 9; closing runs to 23
// and leaves the popup parked at frame 2 for the next opening.
TEST_F(ItemPopupsTest, NotYetAnswersAfterFrameNineAndParksAfterItsClosing) {
    std::shared_ptr<Kobetsu_kaenai> pop = create<Kobetsu_kaenai>("KaenaiPop");
    for (int32_t patan = 2; patan <= 5; ++patan) {
        pop->_set(patan);
        // The multiplier clip starts at patan 2: patan 2 is frame 1, patan 5 is frame 4.
        EXPECT_EQ(pop->bairitsu->currentFrame(), patan - 1);
        EXPECT_EQ(pop->x(), 0);
        while (pop->_in->currentFrame() < 9) {
            EXPECT_FALSE(tap(*pop->toOK)) << pop->_in->currentFrame();
            pop->_play_loop();
        }
        pop->_play_loop();
        ASSERT_TRUE(tap(*pop->toOK));
        int ticks = 0;
        // The limit of 40 turns a popup that never closes into a failed count instead of an
        // endless loop.
        while (pop->state() != Kobetsu_kaenai::kClosed && ticks < 40) {
            pop->_play_loop();
            ++ticks;
        }
        EXPECT_EQ(ticks, Kobetsu_kaenai::anim_end - Kobetsu_kaenai::anim_max + 1);
        EXPECT_EQ(pop->x(), -3000);
        EXPECT_FALSE(pop->visible());
        EXPECT_EQ(pop->_in->currentFrame(), 2);
    }
}

// The confirmation's buttons answer only after frame 28; an unaffordable OK
// says "ng" and replays its refusal, and stays open.
TEST_F(ItemPopupsTest, TheConfirmationsButtonsComeAfterFrame28AndAShortOkReplaysItsRefusal) {
    std::shared_ptr<Item_buy> pop = create<Item_buy>("ItemBuyPop");
    pop->_set(4, 2, false, 6.56e9, 41);
    EXPECT_EQ(pop->x(), 0);
    EXPECT_TRUE(pop->kounyu->visible());
    EXPECT_EQ(pop->kingaku->text() + pop->kingaku_tani->text(), "6.560D");
    MovieClip& off = *requirePart<MovieClip>(*pop->toOk, "off");
    // The refusal rests on its last frame, so a rewind to 1 shows that the tap started it.
    EXPECT_EQ(off.currentFrame(), Item_buy::offEnd);
    while (pop->kounyu->currentFrame() < Item_buy::buttonsAfter) {
        EXPECT_FALSE(tap(*pop->toOk)) << pop->kounyu->currentFrame();
        EXPECT_FALSE(tap(*pop->toClose));
        pop->_play_loop();
    }
    pop->_play_loop();
    ASSERT_TRUE(tap(*pop->toOk));
    EXPECT_EQ(played("NGsound"), 1);
    EXPECT_EQ(off.currentFrame(), 1);
    // Twenty ticks are enough for the refusal to run out, while the state must stay kWaiting.
    for (int i = 0; i < 20; ++i) pop->_play_loop();
    EXPECT_EQ(pop->state(), Item_buy::kWaiting);
    EXPECT_EQ(off.currentFrame(), Item_buy::offEnd);
    ASSERT_TRUE(tap(*pop->toClose));
    for (int i = 0; i < 10; ++i) pop->_play_loop();
    EXPECT_EQ(pop->state(), Item_buy::kClosed);
    EXPECT_EQ(pop->x(), -3000);
    EXPECT_FALSE(tap(*pop->toClose));
}

}  // namespace
}  // namespace tnd::test
