/*
 * Checks the way from launch to the game scene and what suspend, resume and exit do to it. Games
 * are played on the virtual clock, so tick counts are exact and long absences are made by moving
 * the wall time. A restart is a second ScenarioGame on the same folder; the first sits in a block
 * of its own, as two sessions cannot hold one folder. What the second game reads back shows what
 * the first one really flushed.
 */
#include <gtest/gtest.h>

#include <set>

#include "ScenarioGame.h"
#include "engine/display/Stage.h"
#include "engine/system/Device.h"
#include "economy/Pro.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "shell/MainShori.h"
#include "shell/MyDB.h"
#include "shell/SceneController.h"

namespace tnd {
namespace {

// The games are locals of the tests, so they are gone before the server and the folder they use.
class StartupScenario : public ::testing::Test {
protected:
    LoopbackAppServer server;
    TempFolder folder;
};

// Ticks from the start to the game scene: the cover closes in 8 ticks and the
// title starts at once (8 of 8 needed ticks), its animation runs 121 ticks,
// the switch is asked on the next, and the cover closes again in 8 ticks.
constexpr int64_t kTitleStarts = 8;
// 138 ticks in all, which leaves 130 from the title's start.
constexpr int64_t kGameStarts = kTitleStarts + 121 + 1 + 8;

TEST_F(StartupScenario, FirstStartSeedsTheRecordAndHandsOverToTheGameScene) {
    ScenarioGame game(server, folder.path());
    Value& r = game.record();

    // Exactly the seeded keys plus the store's own.
    std::set<std::string> keys;
    for (const auto& [key, value] : r.dict()) keys.insert(key);
    // Whole sets are compared, so a key that is added to the seeding fails as surely as one that
    // is lost.
    const std::set<std::string> expected = {
        "ini",      "review_flg", "tutorial_flg",  "backTime",       "shoji_point", "gold_time",
        "auto_time", "timer",     "lv",            "baburu",         "kaihouFlg",   "getBonus",
        "baburu_status", "wakusei_kaihou", "savelastIterator", "used_mfo_version_no_logx"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(r.get("ini").asInt(), 1);
    EXPECT_EQ(r.get("wakusei_kaihou").intAt(1), 1);
    EXPECT_EQ(r.get("wakusei_kaihou").intAt(40), 0);
    EXPECT_EQ(r.get("lv").intAt(18), 1);
    EXPECT_EQ(r.get("getBonus").at(7).size(), 6u);

    EXPECT_EQ(game.ticksUntilStarted("TitleScene"), kTitleStarts);
    IFScene* title = game.main().sceneController->getStartScene();
    EXPECT_FALSE(title->mouseEnabled());  // no tap is taken: the title runs by itself
    EXPECT_FALSE(title->mouseChildren());
    EXPECT_EQ(game.ticksUntilStarted("GameScene"), kGameStarts - kTitleStarts);
}

TEST_F(StartupScenario, TheBalanceObjectLoadsHeldPointsOnlyFromASeededRecord) {
    {
        ScenarioGame game(server, folder.path());
        EXPECT_EQ(game.main().pro->shoji_point, 0);  // built before the seeding: found ini 0
        game.record()["shoji_point"] = Value(1234.5);
        // Flushed by hand, as the block ends the game without a suspend or an exit event.
        game.main().so->flush();
    }
    ScenarioGame again(server, folder.path());
    EXPECT_EQ(again.main().pro->shoji_point, 1234.5);
    EXPECT_EQ(again.record().get("ini").asInt(), 1);
}

TEST_F(StartupScenario, InstallPingIsSentUntilItSucceeds) {
    server.installStatus = 503;
    {
        ScenarioGame game(server, folder.path());
        // The ping is answered in real time, not in ticks, so the record is read after this wait.
        game.finishNetwork();
        EXPECT_EQ(game.record().get("install").asInt(), 0);
    }
    server.installStatus = 200;
    {
        ScenarioGame game(server, folder.path());
        game.finishNetwork();
        EXPECT_EQ(game.record().get("install").asInt(), 1);
    }
    {
        ScenarioGame game(server, folder.path());  // installed: no third ping
        // The ticks and the wait give a wrongly sent third ping the time to reach the server,
        // where the count below would show it.
        game.ticks(10);
        game.finishNetwork();
    }
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& request : requests) {
        // /install/tnd_install.php?os=2&ram=N with N from 1 to 99999
        EXPECT_EQ(request.rfind("/install/tnd_install.php?os=2&ram=", 0), 0u) << request;
        const int ram = std::stoi(request.substr(request.find("ram=") + 4));
        EXPECT_GE(ram, 1);
        EXPECT_LE(ram, 99999);
    }
}

TEST_F(StartupScenario, ResumeBefore900SecondsKeepsTheSceneAndAfterReturnsToTheTitle) {
    struct Case {
        double awayMs;
        const char* sceneAfter;
    };
    // The two sides of the limit: 899 s away keeps the scene, 900 s exactly goes back to the
    // title. The second case restarts on the folder of the first.
    for (Case c : {Case{899000, "GameScene"}, Case{900000, "TitleScene"}}) {
        ScenarioGame game(server, folder.path());
        ASSERT_GT(game.ticksUntilStarted("GameScene"), 0);
        game.deactivate();
        game.deactivate();  // a second one changes nothing
        EXPECT_EQ(game.main().chudanFlg, 1);
        EXPECT_EQ(game.main().platform.stage.frameRate(), 0);
        game.moveWall(c.awayMs);
        game.activate();
        EXPECT_EQ(game.main().chudanFlg, 0);
        EXPECT_EQ(game.main().platform.stage.frameRate(), 24);
        game.ticks(1);
        if (std::string(c.sceneAfter) == "TitleScene") {
            EXPECT_TRUE(game.main().sceneController->switching()) << c.awayMs;
            // The cover needs 8 ticks and one has just run, so 7 are left.
            EXPECT_EQ(game.ticksUntilStarted("TitleScene"), 7) << c.awayMs;
        } else {
            EXPECT_EQ(game.currentScene(), "GameScene") << c.awayMs;
            EXPECT_FALSE(game.main().sceneController->switching());
        }
    }
}

TEST_F(StartupScenario, IosRewardVideoPausesWithTicksRunningAndItsEndResumes) {
    ScenarioGame game(server, folder.path(), {DeviceProfile::Ios, std::nullopt});
    ASSERT_GT(game.ticksUntilStarted("GameScene"), 0);
    Main& main = game.main();
    Device& device = main.platform.device;
    Stage& stage = main.platform.stage;
    EXPECT_TRUE(device.keepingAwake());
    game.deactivate();  // the push permission prompt
    game.activate();
    // Had this stayed at 1, the next resume would be absorbed as the one that follows the prompt.
    ASSERT_EQ(main.sceneController->pushCnt, 0);

    game.activate();  // while running: nothing
    EXPECT_EQ(main.chudanFlg, 0);
    EXPECT_FALSE(main.sceneController->switching());

    // The video starts: paused, but the ticks go on and the state stays "running".
    MainShori::isPlayingVideo = true;
    MainShori::_chudan(main, true);
    EXPECT_EQ(main.chudanFlg, 0);
    EXPECT_EQ(stage.frameRate(), 24);
    EXPECT_FALSE(device.keepingAwake());
    EXPECT_EQ(game.record().get("lastAppData").asInt(), main.platform.clock.nowSeconds());
    // 720 ticks, 30 seconds at 24 a second, pass while the video plays.
    game.ticks(24 * 30);

    // The video ends: the video side's resume call undoes the pause, once.
    MainShori::isPlayingVideo = false;
    MainShori::fukkiVideo = true;
    MainShori::_active(main);
    EXPECT_FALSE(MainShori::fukkiVideo);
    EXPECT_TRUE(device.keepingAwake());
    EXPECT_EQ(game.currentScene(), "GameScene");
    EXPECT_FALSE(main.sceneController->switching());
    // The pause is already undone, so this call must do nothing; the flag it leaves set is the
    // sign of that.
    MainShori::fukkiVideo = true;
    MainShori::_active(main);
    EXPECT_TRUE(MainShori::fukkiVideo);

    // A real suspend and resume while a video plays ends at once; the end of
    // the video resumes.
    MainShori::isPlayingVideo = true;
    MainShori::_chudan(main, true);
    // Unlike the pause for the video, a real suspend stops the stage: rate 0 instead of 24.
    game.deactivate();
    EXPECT_EQ(stage.frameRate(), 0);
    game.activate();
    EXPECT_EQ(main.chudanFlg, 0);
    EXPECT_EQ(stage.frameRate(), 24);
    // Nothing in the test has set the flag since the repeated call above; it must still be up for
    // the video's end to resume the game.
    EXPECT_TRUE(MainShori::fukkiVideo);
    // Both flags are static and outlive the game, so the test ends with them down.
    MainShori::isPlayingVideo = false;
    MainShori::_active(main);
    EXPECT_FALSE(MainShori::fukkiVideo);
}

TEST_F(StartupScenario, ASecondRootIsIgnored) {
    ScenarioGame game(server, folder.path());
    ASSERT_GT(game.ticksUntilStarted("TitleScene"), 0);
    {
        // Shares the running game's platform. It gets no scene controller, and its end must not
        // unregister the first root, which the getInstance check after the block proves.
        auto second = std::make_shared<Main>(game.session().platform());
        EXPECT_FALSE(second->registered());
        EXPECT_EQ(second->sceneController, nullptr);
        EXPECT_EQ(Main::getInstance(), &game.main());
    }
    // The first root still answers the lifecycle, once.
    game.deactivate();
    EXPECT_EQ(game.main().chudanFlg, 1);
    game.activate();
    EXPECT_EQ(game.main().chudanFlg, 0);
    EXPECT_EQ(Main::getInstance(), &game.main());
    EXPECT_GT(game.ticksUntilStarted("GameScene"), 0);
}

TEST_F(StartupScenario, ExitStampsTheTimeAndFlushes) {
    int32_t stamp = 0;
    {
        ScenarioGame game(server, folder.path());
        game.ticks(30);
        game.moveWall(5000);
        game.session().app().lifecycle().raise(LifecycleEvent::Exiting);
        // No tick runs between the event and this reading, so both fall in the same second.
        stamp = game.main().platform.clock.nowSeconds();
        EXPECT_EQ(game.main().platform.device.exitCode(), 0);
    }
    ScenarioGame again(server, folder.path());
    EXPECT_EQ(again.record().get("lastAppData").asInt(), stamp);
}

// A scene that saves at a suspend, as the game's scenes do.
class SavingScene : public IFScene {
public:
    // The save goes through Main::getInstance(), so the exit has to call this while the root is
    // still registered.
    void _chudan() override {
        ++saves;
        Main::getInstance()->saveData().set(rec::shoji_point, 42.0);
        Main::getInstance()->so->flush();
    }
    int saves = 0;
};

TEST_F(StartupScenario, ExitWithoutASuspendLetsTheSceneSaveFirst) {
    {
        ScenarioGame game(server, folder.path());
        // A plain pointer to a scene owned elsewhere: null until the factory below has run, and
        // not to be used after the game ends.
        SavingScene* scene = nullptr;
        game.main().sceneController->registScence({"Saving", [&scene] {
                                                       auto made = std::make_shared<SavingScene>();
                                                       scene = made.get();
                                                       return made;
                                                   }});
        game.main().sceneController->toScene("Saving");
        ASSERT_GE(game.ticksUntilStarted("Saving"), 0);
        game.session().app().lifecycle().raise(LifecycleEvent::Exiting);
        // Once, not twice: the exit must not repeat the scene's save.
        EXPECT_EQ(scene->saves, 1);
    }
    ScenarioGame again(server, folder.path());
    EXPECT_EQ(again.record().get("shoji_point").asDouble(), 42.0);
}

TEST_F(StartupScenario, TheRootStacksItsLayersOnceInTheirOrder) {
    ScenarioGame game(server, folder.path());
    // The last check needs the game scene in place as the first child of its layer.
    game.ticksUntilStarted("GameScene");
    std::vector<std::string> names;
    for (int i = 0; i < game.main().numChildren(); ++i) names.push_back(game.main().getChildAt(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"scenes", "banners", "cover", "bands", "interstitial", "notice",
                                                "houseAds", "debug"}));
    EXPECT_EQ(game.main().layer(RootLayer::Scenes).getChildAt(0)->name(), "GameScene");
}

TEST_F(StartupScenario, AndroidWatchdogEndsTheAppAfter900SecondsInTheBackground) {
    ScenarioGame game(server, folder.path(), {DeviceProfile::Android, std::nullopt});
    game.ticks(20);
    game.deactivate();
    App& app = game.session().app();
    // 250 steps of virtual time at the paused rate take 10.4 s: the timer's
    // test at 10 s finds 890 s away; the one at 20 s finds 910 s.
    game.moveWall(880000);
    app.run(250);
    EXPECT_FALSE(app.exitRequested());
    // The wall has now been moved by 880 + 10 = 890 s; the timer's own 20 s bring it to 910, past
    // the limit of 900.
    game.moveWall(10000);
    app.run(250);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_EQ(game.main().platform.device.exitCode(), 0);
}

TEST_F(StartupScenario, IosAsksForPushOnceAndTheFollowingResumeIsAbsorbed) {
    ScenarioOptions ios{DeviceProfile::Ios, ScreenSize{1125, 2436}};
    {
        ScenarioGame game(server, folder.path(), ios);
        EXPECT_EQ(game.main().displayHeight, 1160);
        EXPECT_TRUE(game.main().sceneController->blackBandsShown());
        ASSERT_GT(game.ticksUntilStarted("TitleScene"), 0);
        EXPECT_EQ(game.record().get("pushFlg").asInt(), 1);
        // One resume is owed to the permission prompt; the resume below brings the count back to
        // 0.
        EXPECT_EQ(game.main().sceneController->pushCnt, 1);
        game.deactivate();  // the permission prompt
        game.activate();
        EXPECT_EQ(game.main().sceneController->pushCnt, 0);
    }
    // The test flushes nothing itself, so pushFlg must have reached the folder by the game's own
    // doing.
    ScenarioGame again(server, folder.path(), ios);
    ASSERT_GT(again.ticksUntilStarted("TitleScene"), 0);
    EXPECT_EQ(again.main().sceneController->pushCnt, 0);  // once per installation
}

}  // namespace
}  // namespace tnd
