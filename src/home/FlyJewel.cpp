/*
 * Flies groups of spinning jewels along paths drawn in the art, one launch at a time. onArtReady()
 * fills each group with its pictures; after that _play_loop(), called once per tick, lets launch()
 * start at most one group and fly() move those under way. Each Group carries its own state:
 * kaihouFlg permits a launch, anim_flg marks a flight and get_frame is the place on the path.
 */
#include "home/FlyJewel.h"

#include <memory>
#include <string>

#include "economy/MyUtil.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/system/Random.h"
#include "shell/BitmapDataMaster.h"
#include "shell/Main.h"

namespace tnd {

namespace {

// The glow over each spinning jewel is drawn larger than its picture.
constexpr double kGlowScale = 1.3;
// Groups 1 up to this number need no unlocked jewel.
constexpr int32_t kAlwaysOn = 2;

}  // namespace

int32_t FlyJewel::groupOf(int32_t no) {
    // Jewels 1 to 5 use groups 3 to 7, and 8 uses group 8. The 0 for other jewels makes _openFlg()
    // and _mikaihou_set() do nothing.
    switch (no) {
        case 1: return 3;
        case 2: return 4;
        case 3: return 5;
        case 4: return 6;
        case 5: return 7;
        case 8: return 8;
        default: return 0;
    }
}

void FlyJewel::onArtReady() {
    setMouseEnabled(false);
    setMouseChildren(false);
    BitmapDataMaster& pictures = *Main::getInstance()->bitmapDataMaster;
    for (int32_t g = 1; g <= kGroups; ++g) buildGroup(g, pictures);
    // After the building loop, because buildGroup() sets kaihouFlg to 0.
    for (int32_t g = 1; g <= kAlwaysOn; ++g) groups_[static_cast<size_t>(g)].kaihouFlg = 1;
}

void FlyJewel::buildGroup(int32_t g, BitmapDataMaster& pictures) {
    Group& group = groups_[static_cast<size_t>(g)];
    group.clip = requirePart<MovieClip>(*this, "light" + std::to_string(g));
    // Groups 1 and 2 share glow picture 1; group 3 takes picture 2, and so on up to group 8 with
    // picture 7.
    const std::shared_ptr<BitmapData> glow = pictures.bokashiJewelBitmapdata(g <= kAlwaysOn ? 1 : g - 1);
    const std::shared_ptr<BitmapData> glowSize = pictures.bokashiJewelBitmapdata(1);
    for (int32_t k = 1; k <= kJewels; ++k) {
        auto* holder = requirePart<DisplayObjectContainer>(*group.clip, "_in" + std::to_string(k));
        auto spin = std::make_shared<Bitmap>(pictures.spinJewelBitmapdata(1));
        spin->setX(-spin->bitmapData()->unitWidth() / 2);
        spin->setY(-spin->bitmapData()->unitHeight() / 2);
        // A plain pointer for fly(); the holder keeps the bitmap alive.
        group.spin[static_cast<size_t>(k)] = spin.get();
        holder->addChild(spin);
        auto light = std::make_shared<Bitmap>(glow);
        light->setScaleX(kGlowScale);
        light->setScaleY(kGlowScale);
        // Every glow is placed by the size of picture 1, whichever picture it shows. A width of 40
        // gives 40 × 1.3 / 2, so x is -26.
        light->setX(-glowSize->unitWidth() * kGlowScale / 2);
        light->setY(-glowSize->unitHeight() * kGlowScale / 2);
        holder->addChild(light);
    }
    group.clip->setVisible(false);
    group.clip->gotoAndStop(2);
    group.kaihouFlg = 0;
    group.anim_flg = 0;
    group.get_frame = 2;
}

void FlyJewel::_openFlg(int32_t no) {
    if (const int32_t g = groupOf(no)) groups_[static_cast<size_t>(g)].kaihouFlg = 1;
}

void FlyJewel::_mikaihou_set(int32_t no) {
    // Only stops new launches; a group already in flight finishes its path.
    if (const int32_t g = groupOf(no)) groups_[static_cast<size_t>(g)].kaihouFlg = 0;
}

void FlyJewel::_play_loop() {
    BitmapDataMaster& pictures = *Main::getInstance()->bitmapDataMaster;
    // Before the loop, so a group launched now already moves to frame 3 in this tick.
    launch();
    for (int32_t g = 1; g <= kGroups; ++g) {
        Group& group = groups_[static_cast<size_t>(g)];
        if (group.anim_flg != 0) fly(group, pictures);
    }
}

// After the pause, a random group sets off if it may and is idle; otherwise
// the draw is made again next tick.
void FlyJewel::launch() {
    ++aime_cnt;
    // The first draw comes on tick 97. A draw that hits a locked or flying group leaves the count
    // as it is.
    if (aime_cnt <= static_cast<uint32_t>(kLaunchPause)) return;
    const int32_t g = MyUtil::xGetRandom(1, kGroups, Main::getInstance()->platform.random.next());
    Group& group = groups_[static_cast<size_t>(g)];
    if (group.kaihouFlg != 1 || group.anim_flg != 0) return;
    group.anim_flg = 1;
    group.clip->setVisible(true);
    group.get_frame = 2;
    aime_cnt = 0;
}

// One frame of the flight; on even frames the four jewels turn one picture,
// each one picture ahead of the one before.
void FlyJewel::fly(Group& group, BitmapDataMaster& pictures) {
    ++group.get_frame;
    // Frame 531 is still shown; the next tick hides the group and makes it idle.
    if (group.get_frame > kLastFrame) {
        group.anim_flg = 0;
        group.clip->setVisible(false);
        return;
    }
    group.clip->gotoAndStop(group.get_frame);
    if (group.get_frame % 2 != 0) return;
    for (int32_t k = 1; k <= kJewels; ++k)
        group.spin[static_cast<size_t>(k)]->setBitmapData(pictures.spinJewelBitmapdata((group.anim_flg + k) % kSpinPictures));
    // Starts at 1 and only grows during a flight, so it also stays non-zero as the flight mark. At
    // 1 the jewels show pictures 2 to 5; at 14 the fourth wraps to 0.
    ++group.anim_flg;
}

void FlyJewel::_delete() {
    // With the flags at 0 as well, a later _play_loop() neither launches nor flies a group, so the
    // null clips are not touched.
    for (Group& group : groups_) {
        group.spin.fill(nullptr);
        group.clip = nullptr;
        group.kaihouFlg = 0;
        group.anim_flg = 0;
    }
}

}  // namespace tnd
