#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScenarioGame.h"
#include "support/FileText.h"
#include "core/Record.h"
#include "core/RecordKeys.h"
#include "engine/system/Browser.h"
#include "launcher/ScriptRunner.h"
#include "save/SaveCommand.h"
#include "shell/Main.h"

namespace tnd {
namespace {

using test::fileText;

class HeadlessRunScenario : public ::testing::Test {
protected:
    LoopbackAppServer server;
};

// The same script and seed, run twice, leave the same save and the same
// pictures: the title on its way, and the home screen after three days of
// play: taps, the first unlock and its book page, level-ups, absences and suspends. The install
// ping's answer is part of the record.
TEST_F(HeadlessRunScenario, TheSameScriptAndSeedGiveTheSameSaveAndScreenshots) {
    std::string script =
        "ticks 60\n"
        "screenshot DIR/title.png\n"
        "ticks 90\n"
        "clock +5000\n"
        "deactivate\n"
        "clock +600000\n"
        "activate\n"
        "ticks 12\n"
        "tap //InterAdMC/close_btn\n"
        "ticks 2\n";
    for (int i = 0; i < 10; ++i) script += "tap //GameScene/Hassya_wakusei\nticks 3\n";
    // The first unlock's discovery runs into the book page, closed by its OK.
    script += "tap //bar1/lvup\nticks 480\ntap //setsumei/toOk\nticks 12\n";
    for (int i = 0; i < 3; ++i) script += "tap //bar1/lvup\nticks 2\n";
    for (int day = 0; day < 3; ++day) script += "deactivate\nclock +86400000\nactivate\nticks 240\n";
    script += "screenshot DIR/game.png\nexit\n";
    std::string dumps[2];
    std::string shots[2][2];
    server.installDelayMs = 20;
    for (int run = 0; run < 2; ++run) {
        TempFolder folder;
        {
            ScenarioGame game(server, folder.path());
            std::string text = script;
            for (size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, folder.path());
            ASSERT_EQ(ScriptRunner(game.session()).runText(text, "same.txt"), 0);
            EXPECT_EQ(game.currentScene(), "GameScene");
            EXPECT_EQ(game.record().get("install").asInt(), 1);
            EXPECT_GE(game.main().saveData().at(rec::lv, 1), 2) << "the first jewel was unlocked and levelled up";
        }
        std::ostringstream out, err;
        ASSERT_EQ(runSaveCommand({"dump"}, folder.path(), out, err), 0) << err.str();
        dumps[run] = out.str();
        shots[run][0] = fileText(folder.path() + "/title.png");
        shots[run][1] = fileText(folder.path() + "/game.png");
        ASSERT_GT(shots[run][0].size(), 1000u);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_TRUE(shots[0][0] == shots[1][0]) << "the title screenshots differ";
    EXPECT_TRUE(shots[0][1] == shots[1][1]) << "the game screenshots differ";
}

// Before each tick the network is polled until no request younger than
// 250 ms of real time is under way: a quick answer always lands before the
// first tick, however fast the ticks run; a slow one is left to come later.
TEST_F(HeadlessRunScenario, AQuickAnswerAlwaysLandsBeforeTheNextTick) {
    for (const int delayMs : {0, 60}) {
        server.installDelayMs = delayMs;
        TempFolder folder;
        ScenarioGame game(server, folder.path());
        EXPECT_EQ(game.record().get("install").asInt(), 0);
        game.ticks(1);
        EXPECT_EQ(game.record().get("install").asInt(), 1) << delayMs << " ms";
    }
    server.installDelayMs = 1500;
    TempFolder folder;
    ScenarioGame slow(server, folder.path());
    slow.ticks(2);
    EXPECT_EQ(slow.record().get("install").asInt(), 0);
    slow.finishNetwork();
    EXPECT_EQ(slow.record().get("install").asInt(), 1);
}

TEST_F(HeadlessRunScenario, TesterToolsFindNodesByTheirLastNamesAndListTheTree) {
    TempFolder folder;
    ScenarioGame game(server, folder.path());
    ASSERT_GT(game.ticksUntilStarted("GameScene"), 0);
    game.ticks(12);  // the cover that opens over the scene takes the touches meanwhile
    ScriptRunner script(game.session());

    testing::internal::CaptureStdout();
    EXPECT_EQ(script.runText("tap //GameScene/Hassya_wakusei\ntree //GameScene\ntree\n", "tools.txt"), 0);
    const std::string listing = testing::internal::GetCapturedStdout();
    EXPECT_EQ(listing.find("Main/scenes/GameScene frame=1/1 visible=yes x=0 y=0 press="), 0u) << listing;
    EXPECT_NE(listing.find("\nMain/scenes/GameScene/Hassya_wakusei frame=1/1 visible=yes x=320 y=430 press="), std::string::npos) << listing;
    EXPECT_NE(listing.find("\nMain visible=yes x=0 y=0 press="), std::string::npos) << listing;

    testing::internal::CaptureStderr();
    EXPECT_EQ(script.runText("tap //NoSuchNode/bg\n", "tools.txt"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tools.txt:1: no node at '//NoSuchNode/bg'\n");

    // A headless run opens no browser: the address lands in browser.log.
    Browser& browser = game.main().platform.browser;
    EXPECT_TRUE(browser.open("http://127.0.0.1/app_p/review.html"));
    EXPECT_EQ(fileText(game.session().dataDir() + "browser.log"), "http://127.0.0.1/app_p/review.html\n");
}

}  // namespace
}  // namespace tnd
