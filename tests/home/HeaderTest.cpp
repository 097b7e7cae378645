#include "support/screen/ScreenFixture.h"

#include <cmath>
#include <cstdlib>

#include "core/GameConstants.h"
#include "core/RecordKeys.h"
#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"
#include "engine/render/VideoOutput.h"
#include "home/GameTypeScene.h"
#include "home/GameTypeScene.h"
#include "home/Header.h"
#include "home/LogList.h"
#include "shell/SceneController.h"
#include "shell/SceneController.h"

namespace tnd::test {
namespace {

constexpr double kStart = 1.0e12;  // a wall-clock time in ms
constexpr double kWait = 20 * 60 * 1000.0;

class HeaderTest : public ScreenFixture {
protected:
    std::shared_ptr<Header> makeHeader(int32_t tutorialFlg = 1) {
        saveData().set(rec::tutorial_flg, tutorialFlg);
        std::shared_ptr<Header> header = create<Header>("Header");
        header->_set(kStart, 1);
        return header;
    }
    static std::string shown(const Header& h) { return h.dougaMin->text() + ":" + h.dougaSec->text(); }
    static bool stripShown(const Header& h) {
        return h.log_list->visible() && h.point_bar->visible() && h.help->visible() && h.tuto->visible();
    }
};

// A reward restarts the wait at 20:00; the seconds count down; when the time
// is up the countdown face plays out (to frame 11), the button turns to the
// available look and works (mireruFlg 2) only once its face has come in.
TEST_F(HeaderTest, VideoWaitCountsDownThenTheButtonBecomesAvailable) {
    std::shared_ptr<Header> h = makeHeader();
    h->douga_reset(kStart);
    EXPECT_EQ(saveData().get(rec::douga_backTime), kStart);
    EXPECT_EQ(h->douga->currentFrame(), Header::kCountdownLook);
    EXPECT_EQ(shown(*h), "20:00");
    h->play_loop(kStart + 1000, 0, 0);
    EXPECT_EQ(shown(*h), "19:59");
    h->play_loop(kStart + kWait - 61500, 0, 0);
    EXPECT_EQ(shown(*h), "01:01");

    int ticks = 0;
    while (h->mireruFlg == 0 && ticks < 50) {
        h->play_loop(kStart + kWait, 0, 0);
        ++ticks;
    }
    EXPECT_EQ(h->mireruFlg, 1);
    EXPECT_EQ(h->douga->currentFrame(), Header::kAvailableLook);
    EXPECT_EQ(h->dougaIn->currentFrame(), 2);
    EXPECT_GT(ticks, 1);  // the out movement took its frames first

    for (int i = 0; i < 5; ++i) h->play_loop(kStart + kWait + 1000, 0, 0);
    EXPECT_EQ(h->mireruFlg, 1);  // still coming in
    h->play_loop(kStart + kWait + 1000, 0, 0);
    EXPECT_EQ(h->mireruFlg, 2);
}

// The saved reward time decides the look at the scene's start: never written
// counts as available; a time ahead of the clock (clock set back) counts as a
// reward granted now, so the wait never exceeds 20 minutes.
TEST_F(HeaderTest, StartLookFollowsTheSavedRewardTime) {
    struct Case {
        double backTime;
        int32_t flg;
        const char* time;
    } cases[] = {
        {NAN, 1, nullptr},
        {kStart - kWait, 1, nullptr},
        {kStart - 90500, 0, "18:29"},
        {kStart + 5 * kWait, 0, "20:00"},
    };
    for (const Case& c : cases) {
        if (!std::isnan(c.backTime)) saveData().set(rec::douga_backTime, c.backTime);
        std::shared_ptr<Header> h = makeHeader();
        EXPECT_EQ(h->mireruFlg, c.flg) << c.backTime;
        if (c.time) {
            EXPECT_EQ(shown(*h), c.time) << c.backTime;
        }
        EXPECT_FALSE(saveData().get(rec::douga_backTime) > kStart) << c.backTime;
        h->_delete();
        stage().removeChild(h.get());
    }
}

// Help: prepared (strip hidden), shown once, page 2, closed by presses on
// its button; the video button comes back only once the tutorial let it.
TEST_F(HeaderTest, HelpOpensOnPageOneAndClosesFromPageTwo) {
    for (int32_t tutorialFlg : {0, 1}) {
        std::shared_ptr<Header> h = makeHeader(tutorialFlg);
        EXPECT_TRUE(tap(*h->help));  // no game scene to ask: nothing opens
        EXPECT_FALSE(h->help_pop->visible());
        h->_help_ok();
        EXPECT_FALSE(stripShown(*h) || h->douga->visible());
        EXPECT_FALSE(h->help_pop->visible());
        h->help_open();
        EXPECT_TRUE(h->help_pop->visible());
        EXPECT_EQ(h->help_pop->x(), 0);
        h->help_pop->setX(5);
        h->help_open();  // only the first call after _help_ok acts
        EXPECT_EQ(h->help_pop->x(), 5);
        h->help_pop->setX(0);

        ASSERT_TRUE(tap(*h->toNext));
        EXPECT_EQ(h->help_page, 2);
        EXPECT_EQ(h->page->currentFrame(), 2);
        EXPECT_EQ(h->toNext->currentFrame(), 2);
        ASSERT_TRUE(tap(*h->toNext));
        EXPECT_FALSE(h->help_pop->visible());
        EXPECT_EQ(h->help_pop->x(), game::parkedX);
        EXPECT_TRUE(stripShown(*h));
        EXPECT_EQ(h->douga->visible(), tutorialFlg == 1);
        EXPECT_EQ(h->openFlg, 0);
        EXPECT_FALSE(tap(*h->toNext));  // parked off the stage

        // Opened again, it starts on page 1 with the bubble descriptions.
        h->_help_ok();
        h->help_open();
        EXPECT_EQ(h->page->currentFrame(), 1);
        EXPECT_NE(h->baburu_text[1]->text().find("잼 버블... 터치×"), std::string::npos);
        h->_delete();
        stage().removeChild(h.get());
    }
}

// A scene that only counts the header's calls back.
class CountingScene : public GameTypeScene {
public:
    void gamen_idou_shori(int32_t) override {}
    void help_open() override { ++opens; }
    void help_close() override { ++closes; }
    int opens = 0;
    int closes = 0;
};

// The header finds the current scene above it: a press on the help button
// asks it to open the help, closing the help on page 2 tells it so.
TEST_F(HeaderTest, HelpCallsBackIntoItsScene) {
    saveData().set(rec::tutorial_flg, 1);
    std::shared_ptr<Header> h;
    CountingScene* scene = nullptr;
    main().sceneController->registScence({"CountingScene", [&] {
        auto made = std::make_shared<CountingScene>();
        h = create<Header>("Header");
        made->addChild(h);
        scene = made.get();
        return made;
    }});
    main().sceneController->toScene("CountingScene");
    for (int i = 0; i < 200 && !main().sceneController->isStarted(); ++i) ticks();
    ASSERT_TRUE(main().sceneController->isStarted());
    ticks(40);  // the cover goes away
    h->_set(kStart, 1);

    ASSERT_TRUE(tap(*h->help));
    EXPECT_EQ(scene->opens, 1);
    h->_help_ok();
    h->help_open();
    ASSERT_TRUE(tap(*h->toNext));
    EXPECT_EQ(scene->closes, 0);
    ASSERT_TRUE(tap(*h->toNext));
    EXPECT_EQ(scene->closes, 1);
    h->_delete();
}

// A state change fades the old message out completely before the new one
// shows and fades in; the end clears it for good and shows the video button.
TEST_F(HeaderTest, TutorialMessageFadesOutBeforeTheNextOne) {
    std::shared_ptr<Header> h = makeHeader(0);
    const std::vector<std::string>& mes = main().pro->tutorial_mes;
    for (int i = 0; i < 60; ++i) h->_tuto_loop(1);
    EXPECT_EQ(h->tuto_mes->text(), mes[2]);
    EXPECT_DOUBLE_EQ(h->tuto->alpha(), 1);

    int ticks = 0;
    while (h->tutoStat != 3 && ticks < 40) {
        EXPECT_EQ(h->tuto_mes->text(), mes[2]);
        h->_tuto_loop(3);
        ++ticks;
    }
    EXPECT_EQ(h->tuto->alpha(), 0);
    EXPECT_GE(ticks, 20);
    EXPECT_EQ(h->tuto_mes->text(), mes[4] + "\r" + mes[5]);
    h->_tuto_loop(3);
    EXPECT_GT(h->tuto->alpha(), 0);

    h->_tuto_end(0);
    EXPECT_TRUE(h->douga->visible());
    EXPECT_EQ(h->tuto_mes->text(), mes[4] + "\r" + mes[5]);
    h->_tuto_end(1);
    EXPECT_EQ(h->tuto_mes->text(), "");
    EXPECT_EQ(h->tutoFlg, 1);
}

// Which entries of the tutorial texts each state shows.
TEST_F(HeaderTest, TutorialStatesPickTheirEntries) {
    std::shared_ptr<Header> h = makeHeader();
    const std::vector<std::string>& mes = main().pro->tutorial_mes;
    EXPECT_EQ(h->tutoMessage(1), mes[2]);
    EXPECT_EQ(h->tutoMessage(2), mes[3]);
    EXPECT_EQ(h->tutoMessage(3), mes[4] + "\r" + mes[5]);
    EXPECT_EQ(h->tutoMessage(4), mes[7]);
    EXPECT_EQ(h->tutoMessage(5), mes[6]);
    EXPECT_EQ(h->tutoMessage(6), mes[8] + "\r" + mes[9]);
    for (int32_t other : {-1, 0, 7, 99}) EXPECT_EQ(h->tutoMessage(other), "") << other;
    for (size_t n = 2; n <= 9; ++n) EXPECT_FALSE(mes[n].empty()) << n;
}

// The points go into Pro and the bar; each second pops "+amount" from
// frame 1 and comes to rest at frame 24.
TEST_F(HeaderTest, PointsAndTheSecondsPop) {
    std::shared_ptr<Header> h = makeHeader();
    h->point_update(1234567);
    EXPECT_EQ(main().pro->shoji_point, 1234567);
    EXPECT_EQ(h->point_text->text().substr(0, 5), "1.234");
    EXPECT_EQ(h->byoukakutoku->currentFrame(), Header::kByouRest);
    h->get_one_seconds(1500);
    EXPECT_EQ(h->byoukakutoku->currentFrame(), 1);
    EXPECT_EQ(h->byou->text().substr(0, 6), "+1.500");
    ticks(30);
    EXPECT_EQ(h->byoukakutoku->currentFrame(), Header::kByouRest);
}

// On a tall screen the strip follows the visible top edge; the popup keeps
// to a quarter of the extra height.
TEST_F(HeaderTest, TallScreenLiftsTheStrip) {
    std::shared_ptr<Header> normal = makeHeader();
    const double barY = normal->point_bar->y();
    const double dougaY = normal->douga->y();
    main().displayHeight = 1160;
    std::shared_ptr<Header> tall = makeHeader();
    EXPECT_EQ(tall->point_bar->y(), barY - 100);
    EXPECT_EQ(tall->douga->y(), dougaY - 100);
    EXPECT_EQ(tall->help_pop->y(), 50);
    EXPECT_EQ(tall->y(), 0);
}

// Pictures of the header for looking at by eye, not a check:
//   test_home --gtest_also_run_disabled_tests --gtest_filter='*Screenshots'
// writes header_normal.png, header_tuto.png, header_help.png, header_help2.png (and the
// tall-screen header_tall.png) into $TND_SHOT_DIR (default /tmp).
TEST_F(HeaderTest, DISABLED_Screenshots) {
    const char* dir = std::getenv("TND_SHOT_DIR");
    const std::string folder = dir ? dir : "/tmp";
    auto shoot = [&](int height, const char* name, auto&& pose) {
        stage().removeChildren();
        VideoOutput video;
        VideoConfig config;
        config.headless = true;
        config.visibleHeight = height;
        std::string error;
        ASSERT_TRUE(video.open(config, error)) << error;
        main().displayHeight = height;
        create<MovieClip>("GameScene");
        std::shared_ptr<Header> h = makeHeader();
        h->douga_reset(kStart - 95000);
        h->play_loop(kStart, 0, 0);
        h->point_update(98765432.1);
        h->get_one_seconds(4321);
        pose(*h);
        for (int i = 0; i < 6; ++i) h->dougaIn->nextFrame();
        ticks(4);
        video.draw(stage());
        ASSERT_TRUE(video.saveScreenshot(folder + "/" + name, error)) << error;
        h->_delete();
    };
    shoot(960, "header_normal.png", [](Header&) {});
    shoot(960, "header_tuto.png", [this](Header& h) {
        saveData().set(rec::douga_backTime, NAN);
        h._set(kStart, 1);
        for (int i = 0; i < 45; ++i) h._tuto_loop(3);
    });
    shoot(960, "header_help.png", [](Header& h) {
        h._help_ok();
        h.help_open();
    });
    shoot(960, "header_help2.png", [this](Header& h) {
        h._help_ok();
        h.help_open();
        tap(*h.toNext);
    });
    shoot(1160, "header_tall.png", [](Header& h) {
        for (int i = 0; i < 45; ++i) h._tuto_loop(6);
    });
}

}  // namespace
}  // namespace tnd::test
