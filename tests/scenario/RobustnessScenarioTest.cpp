/*
 * Runs the whole headless game against trouble from outside: a refused connection, a disk that
 * will not write, a bad script line, a data folder already in use and game data that lacks a file.
 * The fixture gives a test its own loopback server and empty folder, and a game is built on those
 * two. Where a start must be refused, a test uses a bare GameSession, because a ScenarioGame ends
 * the program when its start fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScenarioGame.h"
#include "engine/data/FaultyFileSystem.h"
#include "save/MyFileObject.h"
#include "shell/Main.h"
#include "launcher/ScriptRunner.h"

namespace tnd {
namespace {

class RobustnessScenario : public ::testing::Test {
protected:
    LoopbackAppServer server;
    TempFolder folder;
};

TEST_F(RobustnessScenario, AppServerDownLeavesInstallAtZero) {
    // Port 9 on loopback: nothing listens, the connection is refused.
    ScenarioOptions options;
    options.appServerPort = 9;
    ScenarioGame game(server, folder.path(), options);
    game.finishNetwork();
    EXPECT_EQ(game.record().get("install").asInt(), 0);
    // Above 0 also rules out -1, the answer when the scene does not come within the default 400
    // ticks.
    EXPECT_GT(game.ticksUntilStarted("GameScene"), 0);
}

TEST_F(RobustnessScenario, FailingDiskLetsTheGameRunWithRefusedFlushes) {
    // Declared before the game and so destroyed after it; the options carry just a pointer to it.
    FaultyFileSystem disk;
    disk.failWrite = true;
    disk.failRename = true;
    ScenarioOptions options;
    options.fileSystem = &disk;
    ScenarioGame game(server, folder.path(), options);
    EXPECT_GT(game.ticksUntilStarted("GameScene"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/tnd_prim"));
    game.deactivate();  // the suspend flush is refused, the game goes on
    game.activate();
    game.ticks(24);
    EXPECT_EQ(game.currentScene(), "GameScene");
}

TEST_F(RobustnessScenario, ScriptDrivesTheGameAndStopsAtTheFirstBadLine) {
    ScenarioGame game(server, folder.path());
    ScriptRunner script(game.session());
    const std::string shot = folder.path() + "/shot.png";
    // The script's 150 ticks cover the 138 that the startup tests count to the game scene (8 + 121
    // + 1 + 8).
    EXPECT_EQ(script.runText("# to the game scene\n"
                             "ticks 150\n"
                             "deactivate\n"
                             "clock +5000\n"
                             "activate\n"
                             "tap //InterAdMC/close_btn\n"
                             "press 320 480\n"
                             "release 320 480\n"
                             "tap Main/scenes/GameScene/Hassya_wakusei\n"
                             "screenshot " + shot + "\n",
                             "ok.txt"),
              0);
    EXPECT_EQ(game.currentScene(), "GameScene");
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"ticks 1\ntap Main/NoSuchNode\n", "bad.txt:2: no node at 'Main/NoSuchNode'"},
        {"jump 3\n", "bad.txt:1: unknown action 'jump'"},
        {"ticks -4\n", "bad.txt:1: ticks needs a count"},
        {"clock 300\n", "bad.txt:1: clock needs +MS or -MS"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(script.runText(c.text, "bad.txt"), 1) << c.text;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.text;
    }
}

TEST_F(RobustnessScenario, ASecondGameOnTheSameFolderIsRefused) {
    // Has to live to the end of the test, because the refusal depends on its hold on the folder.
    ScenarioGame first(server, folder.path());
    LaunchOptions options;
    options.headless = true;
    options.dataDir = folder.path();
    GameSession second(options);
    // The lock holder is this very process: the lock is taken, so refused.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(second.start());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already running"), std::string::npos);
}

}  // namespace
}  // namespace tnd

namespace tnd {
namespace {

TEST(RobustnessStart, ARootThatFailsHalfBuiltDoesNotStayRegistered) {
    // Game data without the balance carrier: the root cannot be built.
    TempFolder assets;
    std::filesystem::copy(TND_SOURCE_ASSET_DIR, assets.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets.path() + "/art/text_masta.yaml");
    setenv("TINDRALIS_ASSETS", assets.path().c_str(), 1);
    TempFolder data;
    LaunchOptions options;
    options.headless = true;
    options.dataDir = data.path();
    {
        // The block ends the session before the root is looked up.
        GameSession session(options);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(session.start());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("TextMasta"), std::string::npos);
    }
    // The variable belongs to the process; left set, it would point later tests at a folder that
    // is gone by then.
    unsetenv("TINDRALIS_ASSETS");
    EXPECT_EQ(Main::getInstance(), nullptr);
}

}  // namespace
}  // namespace tnd
