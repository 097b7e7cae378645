#include <string>

#include "economy/Pro.h"
#include "engine/art/ArtParts.h"
#include "engine/display/MovieClip.h"
#include "home/GameScene.h"
#include "home/MoveChibi.h"
#include "home/MoveHeri.h"
#include "home/Wakusei.h"
#include "shell/Main.h"

namespace tnd {

namespace {

// The helicopter flies from this stage on; at pond stages 5 and 6 the pond is
// so large that the character beside it makes way.
constexpr int32_t kHeriFlies = 8;
constexpr int32_t kWidePondFirst = 5;
constexpr int32_t kWidePondLast = 6;

}  // namespace

void GameScene::chara_set() {
    const Pro& pro = *Main::getInstance()->pro;
    const int32_t chara = pro.shinkoudo_chara_game();
    DisplayObjectContainer& inner = *wakusei->_in;
    std::array<MovieClip*, charaMax + 1> clips{};
    for (int32_t i = 1; i <= charaMax; ++i)
        clips[static_cast<size_t>(i)] = requirePart<MovieClip>(inner, "chara_" + std::to_string(i));
    // Character i shows from character stage i + 1 on.
    for (int32_t i = charaMax; i >= 1; --i) {
        MovieClip& clip = *clips[static_cast<size_t>(i)];
        clip.setVisible(chara > i);
        if (!clip.visible()) continue;
        if (i == 1) clip.gotoAndStop(pro.shinkoudo_heri_game());
        if (i != 2) continue;
        const int32_t pond = pro.shinkoudo_ike_game();
        clip.gotoAndStop(pond);
        if (pond >= kWidePondFirst && pond <= kWidePondLast) clips[3]->setVisible(false);
    }
    const DisplayObject& hoshi = findPart(inner, "hoshi");
    character[1] = requirePart<MoveChibi>(inner, "chara_4");
    character[2] = requirePart<MoveChibi>(inner, "chara_5");
    for (int32_t no = 1; no <= 2; ++no)
        character[static_cast<size_t>(no)]->_set(no, static_cast<int32_t>(hoshi.x()), static_cast<int32_t>(hoshi.y()),
                                                static_cast<int32_t>(hoshi.width() / 2));
    character_heri = requirePart<MoveHeri>(inner, "chara_1");
}

void GameScene::heri_set() {
    if (Main::getInstance()->pro->shinkoudo_heri_game() != kHeriFlies) return;
    // The bubble spots in the coordinates the helicopter moves in.
    const DisplayObjectContainer& sky = *character_heri->parent();
    std::array<Point, game::bubbleSlots> spots{};
    for (int32_t i = 1; i <= awa_max; ++i) {
        const size_t slot = static_cast<size_t>(i);
        spots[slot] = sky.globalToLocal(localToGlobal(awa_point[slot]));
    }
    character_heri->_get_point(spots);
}

void GameScene::chara_play_loop() {
    MoveChibi& one = *character[1];
    MoveChibi& two = *character[2];
    one._play_loop();
    two._play_loop();
    // The one lower on screen stands directly in front of the other.
    MoveChibi& front = two.y() > one.y() ? two : one;
    MoveChibi& back = &front == &one ? two : one;
    DisplayObjectContainer& inner = *wakusei->_in;
    const int32_t at = inner.getChildIndex(&back);
    if (inner.getChildIndex(&front) < at) inner.setChildIndex(&front, at);
}

}  // namespace tnd
