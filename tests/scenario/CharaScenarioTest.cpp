#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ScenarioGame.h"
#include "core/GameConstants.h"
#include "core/Record.h"
#include "engine/app/App.h"
#include "engine/display/MovieClip.h"
#include "home/FlyJewel.h"
#include "home/GameScene.h"
#include "home/MoveChibi.h"
#include "home/MoveHeri.h"
#include "home/Wakusei.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "shell/SceneController.h"

namespace tnd {
namespace {

// The home screen after some planets were bought: which characters live on
// the planet, and how they move.
class CharaScenario : public ::testing::Test {
protected:
    // A game whose record has planets 1..bought bought and jewel 1 unlocked,
    // on the home screen with the cover open.
    void play(int32_t bought, uint64_t seed = 1, const std::string& dir = "") {
        game.reset();
        const std::string& data = dir.empty() ? folder.path() : dir;
        ScenarioOptions options;
        options.seed = seed;
        game = std::make_unique<ScenarioGame>(server, data, options);
        ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
        Record saved = game->main().saveData();
        Value::IntList& planets = saved.list(rec::wakusei_kaihou);
        for (int32_t p = 1; p <= game::wakusei_kazu; ++p)
            planets[static_cast<size_t>(p)] = p <= bought ? game::wakuseiBought : (p == bought + 1 ? 1 : 0);
        saved.list(rec::kaihouFlg)[1] = 1;
        saved.set(rec::tutorial_flg, 1);
        game->main().so->flush();
        game.reset();
        game = std::make_unique<ScenarioGame>(server, data, options);
        ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
    }
    GameScene& scene() { return *dynamic_cast<GameScene*>(game->main().sceneController->getStartScene()); }
    MovieClip& chara(int32_t i) {
        return *dynamic_cast<MovieClip*>(scene().wakusei->_in->getChildByName("chara_" + std::to_string(i)));
    }

    LoopbackAppServer server;
    TempFolder folder;
    std::unique_ptr<ScenarioGame> game;
};

// Which characters show and in which look, by planets bought: a character
// from 1, 5, 9, 13 and 17 planets; the angler makes way for the wide pond
// (pond stages 5 and 6, from 25 and 29) and comes back at stage 7 (31); the
// helicopter flies from 37; the aurora shows at 40.
TEST_F(CharaScenario, CharactersFollowThePlanetsBought) {
    struct Case {
        int32_t bought;
        bool shown[6];  // chara_1..chara_5 in slots 1..5
        int32_t heri;   // the helicopter's frame, when shown
        int32_t ike;    // the pond's frame, when shown
        bool flies;
        bool aurora;
    };
    const Case cases[] = {
        {0, {false, false, false, false, false, false}, 0, 0, false, false},
        {1, {false, true, false, false, false, false}, 1, 0, false, false},
        {13, {false, true, true, true, true, false}, 3, 2, false, false},
        {17, {false, true, true, true, true, true}, 3, 3, false, false},
        {25, {false, true, true, false, true, true}, 5, 5, false, false},
        {29, {false, true, true, false, true, true}, 6, 6, false, false},
        {31, {false, true, true, true, true, true}, 6, 7, false, false},
        {36, {false, true, true, true, true, true}, 7, 7, false, false},
        {37, {false, true, true, true, true, true}, 8, 7, true, false},
        {40, {false, true, true, true, true, true}, 8, 7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("planets bought: " + std::to_string(c.bought));
        play(c.bought);
        for (int32_t i = 1; i <= GameScene::charaMax; ++i) EXPECT_EQ(chara(i).visible(), c.shown[i]) << "chara_" << i;
        if (c.shown[1]) {
            EXPECT_EQ(chara(1).currentFrame(), c.heri);
        }
        if (c.shown[2]) {
            EXPECT_EQ(chara(2).currentFrame(), c.ike);
        }
        EXPECT_EQ(scene().character_heri->moveflg, c.flies ? 1 : 0);
        EXPECT_EQ(scene().orora->visible(), c.aurora);
        EXPECT_EQ(scene().character[1], &chara(4));
        EXPECT_EQ(scene().character[2], &chara(5));
    }
}

// Below 37 planets the helicopter stays where the art put it; from 37 it
// flies to the bubble spots, each crossing ending about 10 units short.
TEST_F(CharaScenario, TheHelicopterFliesBetweenTheBubbleSpotsFrom37) {
    play(36);
    MoveHeri& heri = *scene().character_heri;
    const double x = heri.x(), y = heri.y();
    game->ticks(300);
    EXPECT_EQ(heri.x(), x);
    EXPECT_EQ(heri.y(), y);

    play(37);
    MoveHeri& flying = *scene().character_heri;
    // The spots are the bubble markers, seen from the helicopter's parent.
    for (int32_t i = 1; i <= GameScene::awa_max; ++i) {
        const Point spot = flying.save_get_point[static_cast<size_t>(i)];
        const Point onScreen = flying.parent()->localToGlobal(spot);
        const Point marker = scene().localToGlobal(scene().awa_point[static_cast<size_t>(i)]);
        EXPECT_NEAR(onScreen.x, marker.x, 0.05) << i;
        EXPECT_NEAR(onScreen.y, marker.y, 0.05) << i;
    }
    int32_t arrivals = 0;
    int32_t last = 0;
    for (int tick = 0; tick < 2000; ++tick) {
        game->ticks(1);
        if (flying.move_idou_houkou == last) continue;
        EXPECT_NE(flying.move_idou_houkou, 0);
        if (last != 0) {
            // Where the last crossing ended: near its spot.
            const Point spot = flying.save_get_point[static_cast<size_t>(last)];
            EXPECT_LT(std::hypot(flying.x() - spot.x, flying.y() - spot.y), 10 + 6);
            ++arrivals;
        }
        last = flying.move_idou_houkou;
    }
    EXPECT_GE(arrivals, 5);
}

// The lower walker stands directly in front of the other, whatever else the
// planet's inner art holds above them.
TEST_F(CharaScenario, TheLowerWalkerStandsDirectlyInFrontOfTheOther) {
    play(40);
    DisplayObjectContainer& inner = *scene().wakusei->_in;
    MoveChibi& one = *scene().character[1];
    MoveChibi& two = *scene().character[2];
    int32_t swaps = 0;
    bool wasOneFront = inner.getChildIndex(&one) > inner.getChildIndex(&two);
    for (int tick = 0; tick < 24 * 60; ++tick) {
        game->ticks(1);
        const int32_t a = inner.getChildIndex(&one);
        const int32_t b = inner.getChildIndex(&two);
        ASSERT_EQ(std::abs(a - b), 1) << "tick " << tick;
        if (one.y() != two.y()) {
            EXPECT_EQ(a > b, one.y() > two.y()) << "tick " << tick;
        }
        swaps += (a > b) != wasOneFront;
        wasOneFront = a > b;
    }
    EXPECT_GT(swaps, 0);
    // The helicopter still flies above both.
    EXPECT_GT(inner.getChildIndex(scene().character_heri), inner.getChildIndex(&one));
}

// Two games with the same seed move their characters and lights alike, to
// the pixel; another seed moves them otherwise.
TEST_F(CharaScenario, TheSameSeedGivesTheSameScreens) {
    struct Shot {
        double walker[4];
        double heri[2];
        std::string png;
    };
    auto shoot = [this](uint64_t seed) {
        TempFolder data;
        play(40, seed, data.path());
        game->ticks(24 * 30);
        Shot shot{{scene().character[1]->x(), scene().character[1]->y(), scene().character[2]->x(),
                   scene().character[2]->y()},
                  {scene().character_heri->x(), scene().character_heri->y()},
                  {}};
        const std::string file = data.path() + "/shot.png";
        std::string error;
        EXPECT_TRUE(game->session().app().saveScreenshot(file, error)) << error;
        std::ifstream in(file, std::ios::binary);
        shot.png.assign(std::istreambuf_iterator<char>(in), {});
        game.reset();
        return shot;
    };
    const Shot first = shoot(7);
    const Shot again = shoot(7);
    const Shot other = shoot(8);
    ASSERT_FALSE(first.png.empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(first.walker[i], again.walker[i]) << i;
    EXPECT_EQ(first.heri[0], again.heri[0]);
    EXPECT_EQ(first.heri[1], again.heri[1]);
    EXPECT_EQ(first.png, again.png);
    EXPECT_NE(first.png, other.png);
}

// Pictures of the planet's inhabitants to look at (not a check): all of them
// at 40 planets, and a few stages on the way. Written only when
// TND_SCREENSHOT_DIR names a folder.
TEST_F(CharaScenario, Screenshots) {
    const char* dir = std::getenv("TND_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set TND_SCREENSHOT_DIR to write the characters' pictures";
    auto shoot = [&](int32_t bought, int ticks, const std::string& name) {
        play(bought);
        for (int32_t jewel : {2, 3, 4, 5, 8}) game->main().saveData().list(rec::kaihouFlg)[static_cast<size_t>(jewel)] = 1;
        game->main().so->flush();
        play(bought);
        game->ticks(ticks);
        std::string error;
        ASSERT_TRUE(game->session().app().saveScreenshot(std::string(dir) + "/" + name, error)) << error;
    };
    shoot(40, 24 * 20, "chara_all.png");
    shoot(9, 24 * 12, "chara_stage9.png");
    shoot(17, 24 * 12, "chara_stage17.png");
    shoot(25, 24 * 12, "chara_stage25.png");
    shoot(33, 24 * 12, "chara_stage33.png");
}

}  // namespace
}  // namespace tnd
