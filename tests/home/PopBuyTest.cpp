#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordKeys.h"
#include "economy/KUtil.h"
#include "engine/data/PngEncoder.h"
#include "engine/display/BitmapData.h"
#include "engine/display/TextField.h"
#include "home/GameScene.h"
#include "home/Pop_buy.h"
#include "shell/ShareHooks.h"

namespace tnd::test {
namespace {

// Records every share it is asked for.
struct FakeShare : ShareHooks {
    struct Sent {
        std::string text;
        std::shared_ptr<BitmapData> picture;
    };
    void _send_for_image(const std::string& text, const std::shared_ptr<BitmapData>& picture) override {
        sent.push_back({text, picture});
    }
    std::vector<Sent> sent;
};

// The rank-up popup inside a game scene whose jewel 1 has just reached level 20.
class PopBuyTest : public ScreenFixture {
protected:
    void SetUp() override {
        saveData().list(rec::kaihouFlg)[1] = 1;
        saveData().list(rec::lv)[1] = 20;
        saveData().set(rec::tutorial_flg, 1);
        auto share = std::make_unique<FakeShare>();
        shares = share.get();
        main().setShare(std::move(share));
        scene = create<GameScene>("GameScene");
        pop = dynamic_cast<Pop_buy*>(scene->getChildByName("buy_pop"));
        ASSERT_NE(pop, nullptr);
        pop->play_loop();  // the first tick's close
    }
    int played(const std::string& sound) const {
        const auto& calls = audio.calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind("play " + sound, 0) == 0;
        }));
    }
    // Filled, released the way the scene's sequencer does it, and stepped to `frame`.
    void releaseTo(int frame) {
        pop->_set_rankUp(1);
        ASSERT_TRUE(scene->effectHooks->rankUpRelease());
        while (pop->rank_pop->currentFrame() < frame) scene->effectHooks->rankUpPlayLoop();
    }

    std::shared_ptr<GameScene> scene;
    Pop_buy* pop = nullptr;
    FakeShare* shares = nullptr;
};

TEST_F(PopBuyTest, BuiltClosedAndParked) {
    EXPECT_EQ(pop->close_flg, 2);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->x(), -3000);
}

// However many ticks pass, a held popup shows nothing and stays on frame 2.
TEST_F(PopBuyTest, HeldPopupShowsNothingUntilReleased) {
    pop->_set_rankUp(1);
    EXPECT_EQ(pop->animFlg, 1);
    EXPECT_EQ(pop->x(), 0);
    for (int i = 0; i < 300; ++i) pop->play_loop();
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->rank_pop->currentFrame(), 2);
    EXPECT_FALSE(tap(*pop->toOk));
    EXPECT_FALSE(tap(*pop->toTweet));
    EXPECT_EQ(played("RecKiraSound"), 0);
    scene->effectHooks->rankUpRelease();
    EXPECT_TRUE(pop->visible());
    pop->play_loop();
    EXPECT_EQ(pop->rank_pop->currentFrame(), 3);
}

// Rank 1 before, rank 2 after, at level 20; the yields through numberFormat
// and the former and the new cycle, as the scene reports them.
TEST_F(PopBuyTest, ShowsTheFiguresBeforeAndAfter) {
    pop->_set_rankUp(1);
    const GameScene::JewelStatus status = scene->get_jewel_status(1);
    auto figures = [](const char* part, Pop_buy& p) {
        const auto& box = dynamic_cast<DisplayObjectContainer&>(*p.rank_pop->getChildByName(part));
        auto text = [&](const char* name) { return dynamic_cast<TextField*>(box.getChildByName(name))->text(); };
        return std::vector<std::string>{text("_rank_text"), text("_point_text") + text("_point_text_tani"),
                                        text("_time_text")};
    };
    const std::vector<std::string> before = KUtil::numberFormat(status.beforePoint);
    const std::vector<std::string> after = KUtil::numberFormat(status.point);
    EXPECT_EQ(figures("before_status", *pop),
              (std::vector<std::string>{"랭크 1", before[1] + before[2], status.beforeTime}));
    EXPECT_EQ(figures("after_status", *pop), (std::vector<std::string>{"랭크 2", after[1] + after[2], status.time}));
    EXPECT_NE(status.beforeTime, status.time);
    EXPECT_EQ(pop->lv_text->text(), "Lv 20");
    EXPECT_EQ(pop->houseki->currentFrame(), 1);
}

// The sparkle sound once past frame 45; share from 95, OK from 103; presses on
// a hidden button do nothing; the art holds at 121.
TEST_F(PopBuyTest, ButtonsTakePressesOnlyFromTheirFrames) {
    const struct Case {
        int frame;
        bool share, ok;
    } cases[] = {{94, false, false}, {95, true, false}, {102, true, false}, {103, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        releaseTo(c.frame);
        EXPECT_EQ(pop->toTweet->visible(), c.share);
        EXPECT_EQ(pop->toOk->visible(), c.ok);
        const size_t before = shares->sent.size();
        tap(*pop->toTweet);
        EXPECT_EQ(shares->sent.size(), before + (c.share ? 1 : 0));
        tap(*pop->toOk);
        EXPECT_EQ(scene->bonus_ok_flg, c.ok ? 2 : 0);
        EXPECT_EQ(pop->close_flg, c.ok ? 1 : 0);
        scene->bonus_ok_flg = 0;
    }
    EXPECT_EQ(played("RecKiraSound"), static_cast<int>(std::size(cases)));
    // OK pressed: the next tick closes it.
    pop->play_loop();
    EXPECT_EQ(pop->close_flg, 2);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->x(), -3000);
    EXPECT_GE(played("OKSound"), 1);

    releaseTo(45);
    EXPECT_EQ(played("RecKiraSound"), 4);
    pop->play_loop();
    EXPECT_EQ(played("RecKiraSound"), 5);
    for (int i = 0; i < 200; ++i) pop->play_loop();
    EXPECT_EQ(pop->rank_pop->currentFrame(), Pop_buy::rankup_max);
    EXPECT_EQ(pop->animFlg, 1);
    EXPECT_EQ(played("RecKiraSound"), 5);
}

// The art stops its sparkles in pairs on frames 71..74; the next rank-up
// has them twinkling again.
TEST_F(PopBuyTest, TheNextRankUpsSparklesTwinkleAgain) {
    releaseTo(Pop_buy::rankup_max);
    for (MovieClip* sparkle : pop->kirakira) EXPECT_FALSE(sparkle->isPlaying());
    pop->_set_rankUp(1);
    for (MovieClip* sparkle : pop->kirakira) EXPECT_TRUE(sparkle->isPlaying());
}

// Share sends the rank-up text with its own copy of the share picture, once
// per press; the popup stays open.
TEST_F(PopBuyTest, ShareSendsTheRankUpTextAndPicture) {
    releaseTo(Pop_buy::rankup_max);
    ASSERT_TRUE(tap(*pop->toTweet));
    ASSERT_EQ(shares->sent.size(), 1u);
    EXPECT_EQ(shares->sent[0].text, "루비의 랭크가 2로 올랐습니다.");
    ASSERT_NE(shares->sent[0].picture, nullptr);
    EXPECT_EQ(shares->sent[0].picture->width(), 1200);
    EXPECT_EQ(shares->sent[0].picture->height(), 630);
    EXPECT_EQ(pop->close_flg, 0);
    EXPECT_TRUE(pop->visible());
    ASSERT_TRUE(tap(*pop->toTweet));
    ASSERT_EQ(shares->sent.size(), 2u);
    EXPECT_NE(shares->sent[0].picture, shares->sent[1].picture);
}

// Driven by the scene's sequencer: the popup shows on the 38th tick, after
// the flash; its OK ends the effect with the blur's fade-out.
TEST_F(PopBuyTest, TheSceneShowsItAfterTheFlashAndItsOkEndsTheEffect) {
    scene->_effectAnim_set(2, 1);
    for (int i = 0; i < 37; ++i) scene->play_loop();
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->rank_pop->currentFrame(), 2);
    scene->play_loop();
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(scene->bonus_ok_flg, 1);
    while (!pop->toOk->visible()) scene->play_loop();
    EXPECT_EQ(pop->rank_pop->currentFrame(), Pop_buy::okFrom);
    ASSERT_TRUE(tap(*pop->toOk));
    EXPECT_EQ(scene->bonus_ok_flg, 2);
    int ticks = 0;
    while (scene->effectAnimFlg != 0 && ticks < 20) {
        scene->play_loop();
        ++ticks;
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->x(), -3000);
    EXPECT_EQ(scene->bonus_ok_flg, 0);
}

// The picture a share carries, for looking at by eye, not a check:
//   test_home --gtest_also_run_disabled_tests --gtest_filter='*SharePictureShot'
// writes share_picture.png into $TND_SHOT_DIR (default /tmp).
TEST_F(PopBuyTest, DISABLED_SharePictureShot) {
    const char* dir = std::getenv("TND_SHOT_DIR");
    releaseTo(Pop_buy::rankup_max);
    ASSERT_TRUE(tap(*pop->toTweet));
    const BitmapData& picture = *shares->sent.at(0).picture;
    const BytesResult png =
        PngEncoder::encodeRgba(picture.pixels().data(), picture.width(), picture.height(), picture.width() * 4);
    ASSERT_TRUE(png.ok());
    std::ofstream out(std::string(dir ? dir : "/tmp") + "/share_picture.png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
}

}  // namespace
}  // namespace tnd::test
