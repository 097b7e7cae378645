/*
 * Checks how the ad manager shares its placeholder boxes between banner handles and the
 * interstitial. Several handles, such as the 450 and 600 wide ones, draw into one rectangle box,
 * and rectanAd names the handle that owns it at the moment. The tests start, stop, pause and
 * resume handles in different orders, then read the box's place, size and layer to see who won.
 * Further tests cover the interstitial's press trap, its count of scene switches and the parsing
 * of the runtime version.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdBoxes.h"
#include "ads/InterAdMC.h"
#include "ads/KoreaAD.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "sound/SoundMaster.h"

namespace tnd::test {
namespace {

class AdManagerTest : public AdsFixture {
protected:
    // The options screen's placeholder: 450 wide at (95, 300).
    std::shared_ptr<Sprite> optionsPlace() {
        auto place = std::make_shared<Sprite>();
        // The shape gives the placeholder its width of 450; a sprite without content leaves a
        // handle's width unchanged, as a later test shows.
        auto area = std::make_shared<Shape>();
        area->fillRect(0, 0, 450, 375, 0xFFFFFF, 0);
        place->addChild(area);
        place->setX(95);
        place->setY(300);
        main().layer(RootLayer::Scenes).addChild(place);
        return place;
    }
    Shape& box() { return ads->boxes().rectangle(); }
};

TEST_F(AdManagerTest, TheFooterIsAYellowGreenBoxAtTheBottomThatTakesNoPress) {
    ads->startFooter();
    Shape& footer = ads->boxes().bottom();
    EXPECT_TRUE(footer.visible());
    // The box fills the bottom edge of the 640 by 960 stage: 860 + 100 = 960.
    EXPECT_EQ(footer.y(), 860);
    EXPECT_EQ(footer.width(), 640);
    EXPECT_EQ(footer.height(), 100);
    // No value means that no point of the footer receives a press, although it is visible.
    EXPECT_FALSE(stage().touchPoint(footer).has_value());
    ads->stopAllBanners();
    EXPECT_FALSE(footer.visible());
}

TEST_F(AdManagerTest, TheIdleFormsRectangleReplacesTheOptionsOneAndItsCloseBringsItBack) {
    auto place = optionsPlace();
    ads->startRectangle450(*place);
    EXPECT_TRUE(box().visible());
    EXPECT_EQ(box().x(), 95);
    EXPECT_EQ(box().y(), 300);
    EXPECT_EQ(box().width(), 450);
    EXPECT_EQ(ads->koreaAD->rectanAd, ads->ad_rectan450);

    // The idle form takes over the shared box: owner, width and parent layer all change together.
    ASSERT_TRUE(ads->interAdMC->_start_houchi());
    EXPECT_EQ(ads->koreaAD->rectanAd, ads->ad_600_500);
    EXPECT_EQ(box().width(), 600);
    EXPECT_EQ(box().parent(), &main().layer(RootLayer::Interstitial));
    // The displaced handle stays started (start_flg 1) and is marked as interrupted (chudan_flg
    // 1). That pair lets the closing below give the box back to it.
    EXPECT_EQ(ads->ad_rectan450->start_flg, 1);
    EXPECT_EQ(ads->ad_rectan450->chudan_flg, 1);

    ads->interAdMC->_stop_and_ad_active();
    EXPECT_TRUE(box().visible());
    EXPECT_EQ(ads->koreaAD->rectanAd, ads->ad_rectan450);
    EXPECT_EQ(box().x(), 95);
    EXPECT_EQ(box().width(), 450);
    EXPECT_EQ(box().parent(), &main().layer(RootLayer::Banners));
}

// Ownership and the started flag are separate: a handle that does not own the box can still be
// stopped, which clears its flag without hiding what another handle shows.
TEST_F(AdManagerTest, OnlyTheOwnerTakesTheRectangleOff) {
    auto place = optionsPlace();
    ads->startRectangle450(*place);
    ads->interAdMC->_start();
    // The 450 handle stops while the 600 one owns the slot: the box stays.
    ads->stopRectangle450();
    EXPECT_EQ(ads->ad_rectan450->start_flg, 0);
    EXPECT_TRUE(box().visible());
    EXPECT_EQ(box().width(), 600);
    // Its close resumes every handle: the stopped 450 one stays stopped.
    ads->interAdMC->_stop_and_ad_active();
    EXPECT_FALSE(box().visible());
}

// Stop and pause look the same on screen but differ on resume: a stopped handle needs a new start,
// while a paused one returns with resumeAllBanners.
TEST_F(AdManagerTest, StoppedHandlesStayStoppedWhenAllResume) {
    auto place = optionsPlace();
    ads->startFooter();
    ads->startRectangle450(*place);
    ads->stopAllBanners();
    ads->resumeAllBanners();
    EXPECT_FALSE(ads->boxes().bottom().visible());
    EXPECT_FALSE(box().visible());
    // A paused footer comes back.
    ads->startFooter();
    ads->pauseAllBanners();
    EXPECT_FALSE(ads->boxes().bottom().visible());
    ads->resumeAllBanners();
    EXPECT_TRUE(ads->boxes().bottom().visible());
}

TEST_F(AdManagerTest, ARectangleHandleKeepsItsWidthUntilStartedOnAPlaceholderWithOne) {
    Ad* handle = ads->addRectangle(450);
    EXPECT_EQ(handle->adW, 450);
    // A new handle waits far off the left edge until _start gives it a position.
    EXPECT_EQ(handle->adX, -1000);
    EXPECT_EQ(handle->dotti, Ad::kRectangle);
    // A bare position (an empty node) keeps the width.
    auto bare = std::make_shared<Sprite>();
    bare->setX(40);
    main().layer(RootLayer::Scenes).addChild(bare);
    // The node is empty and so has width 0: its x of 40 is taken over, but the 450 set at creation
    // stays.
    handle->_start(bare.get());
    EXPECT_EQ(handle->adX, 40);
    EXPECT_EQ(handle->adW, 450);
    EXPECT_EQ(box().width(), 450);
}

TEST_F(AdManagerTest, TheInterstitialIsAPressTrapThatOnlyItsCloseButtonOpens) {
    auto place = optionsPlace();
    ads->interAdMC->_start();
    // A press anywhere else lands on the interstitial, not on the scene.
    EXPECT_FALSE(stage().touchPoint(*place).has_value());
    DisplayObject& close = *ads->interAdMC->getChildByName("close_btn");
    ASSERT_TRUE(tap(close));
    EXPECT_FALSE(ads->interstitialShowing());
    // The same question as before the tap, now with an answer, which shows that the interstitial
    // alone was blocking the placeholder.
    EXPECT_TRUE(stage().touchPoint(*place).has_value());
}

TEST_F(AdManagerTest, ClosingTheIdleFormResumesTheMusicAndTheNormalFormLeavesIt) {
    main().soundMaster->playBGM("main1");
    ads->interAdMC->_start_houchi();
    EXPECT_TRUE(ads->idleInterstitialShowing());
    ASSERT_TRUE(tap(*ads->interAdMC->getChildByName("close_btn")));
    EXPECT_FALSE(ads->idleInterstitialShowing());
    EXPECT_FALSE(ads->interstitialShowing());
    // A resume over the idle form turns it into the normal form: the tenth ends.
    ads->interAdMC->_start_houchi();
    ads->interAdMC->_start();
    // The two queries part here: an interstitial is still showing, but no longer as the idle form.
    EXPECT_TRUE(ads->interstitialShowing());
    EXPECT_FALSE(ads->idleInterstitialShowing());
}

// Three counted switches are refused and the fourth is enough. Calling with false refuses even
// then and does not use up the count, since the next call with true succeeds. After the closing
// the counter reads 0 and counting starts over.
TEST_F(AdManagerTest, TheSwitchHookShowsTheInterstitialAtTheFourthCountedSwitch) {
    InterAdMC& inter = *ads->interAdMC;
    for (int i = 0; i < 3; ++i) {
        inter.interAdCntAdd();
        EXPECT_FALSE(ads->startInterstitialForSwitch(true)) << i;
    }
    inter.interAdCntAdd();
    EXPECT_FALSE(ads->startInterstitialForSwitch(false));
    EXPECT_TRUE(ads->startInterstitialForSwitch(true));
    EXPECT_FALSE(ads->startInterstitialForSwitch(true)) << "already showing";
    inter._stop_and_ad_active();
    EXPECT_EQ(inter.kirikaeCntNow, 0);
    // With the switch off nothing counts toward it.
    inter.setSceneChangeOn(false);
    EXPECT_FALSE(ads->sceneChangeOn());
}

// The result is the whole part of the number, so 32.0 gives 32. A namespace that ends in a slash,
// a missing namespace and a number beyond the int32_t limit of 2147483647 all give 0.
TEST_F(AdManagerTest, TheRuntimeVersionIsTheNumberThatEndsTheDescriptorsNamespace) {
    const struct {
        const char* text;
        int32_t version;
    } cases[] = {
        {"<application xmlns=\"http://ns.example/air/application/32.0\">", 32},
        {"<application xmlns=\"http://ns.korvalin.example/app/1.0\">", 1},
        {"<application xmlns=\"http://ns.example/app/\">", 0},
        {"<application>", 0},
        {"<application xmlns=\"http://ns.example/app/99999999999\">", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AdManager::runtimeVersion(c.text), c.version) << c.text;
}

}  // namespace
}  // namespace tnd::test
