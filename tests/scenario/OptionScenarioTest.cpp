/*
 * Drives a complete game with ticks, taps and wall-clock jumps, then checks the scene, the saved
 * record, the browser log and the requests that reached the loopback server. The fixture builds a
 * game over its own server and folder before a test body runs; calling start() again swaps the
 * game but keeps both. A value read after such a restart therefore has to have been written to the
 * folder, while saved() without one shows just the live record. Taps on the controls need the
 * order enterOptions() follows: home screen started, its cover gone, options scene started,
 * controls in place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ScenarioGame.h"
#include "support/FileText.h"
#include "core/Record.h"
#include "engine/display/MovieClip.h"
#include "economy/Pro.h"
#include "home/GameScene.h"
#include "home/Houchi_pop.h"
#include "reward/NativeExtension.h"
#include "save/MyFileObject.h"
#include "reward/RemoteNotifier.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "sound/SoundMaster.h"
#include "upgrades/OptionScene.h"

namespace tnd {
namespace {

using test::fileText;

// The options screen played in the whole game: entered from home through the
// bottom bar, its controls pressed where the player presses them.
class OptionScenario : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Plays the part of closing and reopening the application. Changes that were not flushed are
    // lost here, and references taken from scene() or game->main() before the call are dead after
    // it.
    void start(ScenarioOptions options = {}) {
        // The old game is destroyed before the next is constructed, so two games never have the
        // same folder open together; assigning make_unique directly would build the new one first.
        game.reset();
        game = std::make_unique<ScenarioGame>(server, folder.path(), options);
    }
    // Has to return void, because the ASSERT macros leave the function with a bare return. A
    // failure here ends this helper, not the test that called it.
    void enterOptions() {
        ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
        game->ticks(12);  // the opening cover takes presses meanwhile
        ASSERT_TRUE(game->tap("toSettei"));
        ASSERT_GE(game->ticksUntilStarted("OptionScene"), 0);
        // The controls have come in.
        game->ticks(16);
    }
    // A record whose first jewel produces.
    void producing() {
        saved().list(rec::kaihouFlg)[1] = 1;
        // The restart reads the record back from the folder, so the jewel's flag must be flushed
        // before start() discards this game.
        game->main().so->flush();
        start();
    }
    // Usable while the options scene is the started one; with another scene the cast gives null
    // and the dereference is invalid.
    OptionScene& scene() { return *dynamic_cast<OptionScene*>(game->main().sceneController->getStartScene()); }
    Record saved() { return game->main().saveData(); }
    std::string browserLog() { return fileText(game->session().dataDir() + "browser.log"); }
    std::string appServer() { return "127.0.0.1:" + std::to_string(server.port()); }

    // Members are destroyed in reverse order, so the game goes first, while the folder and the
    // server it was given still exist.
    LoopbackAppServer server;
    TempFolder folder;
    std::unique_ptr<ScenarioGame> game;
};

// Follows the flag over four starts: the first press sets 1 and leaving stores it, the second sets
// 0 but the restart brings 1 back, and the third sets 0 again, which the suspension stores.
TEST_F(OptionScenario, SoundOffIsKeptByLeavingOrSuspendingAndLostOtherwise) {
    enterOptions();
    ASSERT_TRUE(game->tap("optionAnim1/_in/sound_btn"));
    EXPECT_EQ(saved().get(rec::soundNg), 1);
    EXPECT_EQ(scene().sound_btn->currentFrame(), 2);
    ASSERT_TRUE(game->tap("toHome"));  // leaving flushes
    ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);

    start();
    EXPECT_EQ(saved().get(rec::soundNg), 1);
    enterOptions();
    EXPECT_EQ(scene().sound_btn->currentFrame(), 2);
    ASSERT_TRUE(game->tap("optionAnim1/_in/sound_btn"));
    EXPECT_EQ(saved().get(rec::soundNg), 0);

    start();  // neither left nor suspended: the change never reached storage
    EXPECT_EQ(saved().get(rec::soundNg), 1);
    enterOptions();
    ASSERT_TRUE(game->tap("optionAnim1/_in/sound_btn"));
    game->deactivate();  // the suspension's save flushes it

    start();
    EXPECT_EQ(saved().get(rec::soundNg), 0);
}

TEST_F(OptionScenario, FiveMusicPressesPlayEveryTrackAndReturnToTheFirst) {
    enterOptions();
    const MySoundManager& sound = game->main().soundMaster->manager;
    const std::vector<std::string> tracks = {"main2", "main3", "main4", "main5", "main1"};
    for (size_t i = 0; i < tracks.size(); ++i) {
        ASSERT_TRUE(game->tap("optionAnim2/_in/music_btn"));
        // The record counts tracks from 0, while frames and track names count from 1. The first
        // press gives number 1, frame 2 and main2; the fifth gives 5 % 5 = 0, frame 1 and main1.
        const int32_t expected = static_cast<int32_t>((i + 1) % 5);
        EXPECT_EQ(saved().get(rec::musicNo), expected);
        EXPECT_EQ(scene().music_btn->currentFrame(), expected + 1);
        EXPECT_EQ(sound.nowBGM(), tracks[i]);
        game->ticks(3);
    }
}

TEST_F(OptionScenario, AMusicNumberOutsideTheTracksShowsTheLastFrameAndGoesToTheFirst) {
    // Valid numbers are 0 to 4. The 9 is shown as frame 5, and the press goes to 0 instead of
    // counting on to 10. No flush is needed, since the same game goes on to open the screen.
    saved().set(rec::musicNo, 9);
    enterOptions();
    EXPECT_EQ(scene().music_btn->currentFrame(), 5);
    ASSERT_TRUE(game->tap("optionAnim2/_in/music_btn"));
    EXPECT_EQ(saved().get(rec::musicNo), 0);
    EXPECT_EQ(game->main().soundMaster->manager.nowBGM(), "main1");
}

TEST_F(OptionScenario, TheReviewButtonRecordsTheAnswerAtOnceAndOpensTheReviewPage) {
    enterOptions();
    ASSERT_TRUE(game->tap("review_btn/_in"));
    EXPECT_EQ(saved().get(rec::review_flg), 2);
    // The whole log is compared, so a second page opened by the same press would fail too.
    EXPECT_EQ(browserLog(), "http://" + appServer() + "/api_v1/review.php?app_id=21\n");
    start();  // flushed with the press, not with the leave
    EXPECT_EQ(saved().get(rec::review_flg), 2);
}

TEST_F(OptionScenario, ThePrivacyLinkOpensThePrivacyPage) {
    enterOptions();
    ASSERT_TRUE(game->tap("priBtn"));
    EXPECT_EQ(browserLog(), "http://127.0.0.1:8080/app_p/privacy.html\n");
}

TEST_F(OptionScenario, TheControlsComeInOneATickInOrder) {
    // Repeats the steps of enterOptions() without its closing 16 ticks, which would let the
    // entrance run before it could be watched.
    ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
    game->ticks(12);
    ASSERT_TRUE(game->tap("toSettei"));
    ASSERT_GE(game->ticksUntilStarted("OptionScene"), 0);
    OptionScene& s = scene();
    int before = s.optionAnim1->currentFrame() + s.optionAnim2->currentFrame() + s.review_btn->currentFrame();
    int moves = 0;
    // The limit of 30 ticks keeps an entrance that does not end from looping forever; the flag
    // check after the loop then fails.
    for (int tick = 0; tick < 30 && s.start_animFlg == 1; ++tick) {
        game->ticks(1);
        const int f1 = s.optionAnim1->currentFrame();
        const int f2 = s.optionAnim2->currentFrame();
        const int f3 = s.review_btn->currentFrame();
        // At most one of the three clips may advance by one frame in a tick. The checks below add
        // the order: a clip past frame 1 requires the one before it to have reached its last
        // frame.
        EXPECT_LE(f1 + f2 + f3 - before, 1) << "tick " << tick;
        if (f2 > 1) {
            EXPECT_EQ(f1, OptionScene::anim_max);
        }
        if (f3 > 1) {
            EXPECT_EQ(f2, OptionScene::anim_max);
        }
        moves += f1 + f2 + f3 - before;
        before = f1 + f2 + f3;
    }
    EXPECT_EQ(s.start_animFlg, 0);
    // The moves add up to the final frame sum minus the starting one. With three clips starting on
    // frame 1, that is 3 * anim_max - 3, hence the 3 added back.
    EXPECT_EQ(moves + 3, 3 * OptionScene::anim_max);
}

// Entered with an idle payout due, the idle popup opens on the next tick
// behind the blur; once it is closed, the blur and the tap blocker are parked
// and the controls answer again.
TEST_F(OptionScenario, IdleEarningsOnReturnOpenThePopupAndClosingItFreesTheScreen) {
    // Without a producing jewel there would be no payout to announce after the absence.
    producing();
    enterOptions();
    game->deactivate();
    // Two minutes pass on the wall clock between suspension and resume, with no ticks run in
    // between.
    game->moveWall(120000);
    game->activate();
    // The resume shows the interstitial first; the player closes it.
    ASSERT_TRUE(game->tap("InterAdMC/close_btn"));
    EXPECT_EQ(scene().houchiFlg, 1);
    game->ticks(1);
    EXPECT_EQ(scene().effectAnimFlg, OptionScene::kIdle);
    EXPECT_FALSE(game->tap("optionAnim1/_in/sound_btn")) << "the blur takes presses";
    EXPECT_EQ(saved().get(rec::soundNg), 0);
    game->ticks(Houchi_pop::anim_max);
    ASSERT_TRUE(game->tap("houchi_pop/_in/toOK"));
    // Covers the popup's remaining frames from anim_max to anim_end, then the blur's fade, with
    // two ticks to spare.
    game->ticks(Houchi_pop::anim_end - Houchi_pop::anim_max + OptionScene::bokashi_anim_max + 2);
    EXPECT_EQ(scene().effectAnimFlg, OptionScene::kNone);
    EXPECT_EQ(scene().bokashi->x(), game::parkedX);
    EXPECT_EQ(scene().click_filter->x(), game::parkedX);
    ASSERT_TRUE(game->tap("optionAnim1/_in/sound_btn"));
    EXPECT_EQ(saved().get(rec::soundNg), 1);
}

TEST_F(OptionScenario, HelpOpensOverTheBlurAndItsEndParksTheBlur) {
    enterOptions();
    ASSERT_TRUE(game->tap("help"));
    EXPECT_EQ(scene().effectAnimFlg, OptionScene::kHelp);
    EXPECT_EQ(scene().click_filter->x(), game::parkedX) << "the help pages take presses";
    game->ticks(OptionScene::bokashi_anim_max);
    ASSERT_TRUE(game->tap("toNext"));
    // The second press ends the help; the ticks that follow let the blur fade before its parked
    // position is checked.
    ASSERT_TRUE(game->tap("toNext"));
    game->ticks(OptionScene::bokashi_anim_max + 1);
    EXPECT_EQ(scene().effectAnimFlg, OptionScene::kNone);
    EXPECT_EQ(scene().bokashi->x(), game::parkedX);
    EXPECT_TRUE(game->tap("optionAnim2/_in/music_btn"));
}

// The share extension's command to close the application saves first.
TEST_F(OptionScenario, AStatusFromTheShareExtensionSavesAndEnds) {
    enterOptions();
    // Set in memory and not flushed by the test, so finding 54321 after the restart proves that
    // the close command saved it.
    scene().setShoji_point(54321);
    game->session().tweetExtension().raiseStatus("close", "status");
    // The exit is merely requested, so the game object can still be queried until start() replaces
    // it.
    EXPECT_TRUE(game->session().app().exitRequested());
    EXPECT_EQ(game->main().platform.device.exitCode(), 0);
    start();
    EXPECT_EQ(saved().get(rec::shoji_point), 54321);
    EXPECT_NE(saved().get(rec::lastAppData), 0);
}

std::vector<std::string> pushRequests(LoopbackAppServer& server) {
    std::vector<std::string> found;
    // rfind with position 0 tests for a prefix: it matches at the very start of the request or not
    // at all.
    for (const std::string& request : server.requests())
        if (request.rfind("/APN/", 0) == 0) found.push_back(request);
    return found;
}

TEST_F(OptionScenario, OnIosOneRegistrationIsSentForTheTokenAndNoneOnTheNextStart) {
    ScenarioOptions ios;
    ios.device = DeviceProfile::Ios;
    start(ios);
    ASSERT_GE(game->ticksUntilStarted("TitleScene"), 0);
    game->ticks(3);
    EXPECT_EQ(game->main().sceneController->pushCnt, 1);
    const std::vector<std::string> sent = pushRequests(server);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::string("/APN/regist.php?apn_div=development&app_id=kv-tnd&client_id=1&registration_id=") +
                           RemoteNotifier::kToken);
    // Same folder and same device as before, so this is the next start of one installation.
    start(ios);
    ASSERT_GE(game->ticksUntilStarted("TitleScene"), 0);
    game->ticks(3);
    // The server outlives both games and keeps its request list, so a count still at 1 means the
    // second start added none.
    EXPECT_EQ(pushRequests(server).size(), 1u);
}

// Where nothing can ask the player, the next resume keeps its banners and interstitial.
TEST_F(OptionScenario, WithoutPushSupportNothingIsSentAndTheResumeIsNotAbsorbed) {
    for (DeviceProfile profile : {DeviceProfile::Desktop, DeviceProfile::Android}) {
        // A fresh folder for each profile keeps the first one's saved state from affecting the
        // second.
        TempFolder own;
        game.reset();  // one game at a time
        ScenarioOptions options;
        options.device = profile;
        game = std::make_unique<ScenarioGame>(server, own.path(), options);
        ASSERT_GE(game->ticksUntilStarted("TitleScene"), 0);
        game->ticks(3);
        EXPECT_EQ(game->main().sceneController->pushCnt, 0);
        // The fixture's game outlives this loop's folder, so it has to be released before the
        // folder goes at the end of the pass.
        game.reset();
    }
    EXPECT_TRUE(pushRequests(server).empty());
}

// Pictures of the options screen to look at (not a check): the screen, the
// music selector at each of its five tracks, and the review popup on the
// home screen. Written only when TND_SCREENSHOT_DIR names a folder.
TEST_F(OptionScenario, Screenshots) {
    const char* dir = std::getenv("TND_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set TND_SCREENSHOT_DIR to write the options screen's pictures";
    // A failed ASSERT leaves just this lambda, so the remaining pictures are still attempted.
    auto shoot = [&](const std::string& name) {
        std::string error;
        ASSERT_TRUE(game->session().app().saveScreenshot(std::string(dir) + "/" + name, error)) << error;
    };
    producing();
    enterOptions();
    shoot("options.png");
    // Entry shows track 1, so four presses give tracks 2 to 5 and the fifth, after the loop,
    // returns to track 1.
    for (int track = 2; track <= 5; ++track) {
        ASSERT_TRUE(game->tap("optionAnim2/_in/music_btn"));
        game->ticks(1);
        shoot("options_music" + std::to_string(track) + ".png");
    }
    ASSERT_TRUE(game->tap("optionAnim2/_in/music_btn"));
    game->ticks(1);
    shoot("options_music1.png");
    ASSERT_TRUE(game->tap("optionAnim1/_in/sound_btn"));
    game->ticks(1);
    shoot("options_sound_off.png");

    // The sixth jewel's discovery asks for the review (the book is still a stand-in that closes at once).
    ASSERT_TRUE(game->tap("toHome"));
    ASSERT_GE(game->ticksUntilStarted("GameScene"), 0);
    auto& home = *dynamic_cast<GameScene*>(game->main().sceneController->getStartScene());
    // Jewels 1 to 5 are marked discovered in the live record, which leaves the sixth as the next
    // to open.
    for (size_t jewel = 1; jewel <= 5; ++jewel) saved().list(rec::kaihouFlg)[jewel] = 1;
    home.setShoji_point(game->main().pro->houseki_open(6));
    game->ticks(1);
    // Requests the sixth jewel's level-up through the scene's fields instead of a tap, after the
    // points have been set to its opening price.
    home.lvupNo = 6;
    home.lvupFlg = 1;
    game->ticks(2 + 20);
    shoot("review_popup.png");
}

}  // namespace
}  // namespace tnd
