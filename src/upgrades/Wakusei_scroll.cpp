/*
 * Binds the parts of the planet map by their numbered names, hangs a hidden price tag under each
 * planet and switches a background cover by scroll position. onArtReady has to run first, because
 * _set places the tags from the frames stored in waku. _set in turn fills kingaku, which the two
 * visibility methods dereference without a check. _delete stops the animations and empties the
 * pointer arrays, so none of those methods may be called after it.
 */
#include "upgrades/Wakusei_scroll.h"

#include <string>
#include <vector>

#include "economy/KUtil.h"
#include "economy/Pro.h"
#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "home/Taptree.h"
#include "input/MyScroll.h"
#include "shell/Main.h"
#include "upgrades/KaihouZumi.h"

namespace tnd {

void Wakusei_scroll::onArtReady() {
    ListPanel::onArtReady();
    DisplayObjectContainer& map = *_container;
    // Planets and lines are numbered from 1 and index their arrays directly, so slot 0 stays null.
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p)
        waku[static_cast<size_t>(p)] = requirePart<MovieClip>(map, "waku" + std::to_string(p));
    for (int32_t l = 1; l <= line_max; ++l) {
        line[static_cast<size_t>(l)] = requirePart<MovieClip>(map, "line" + std::to_string(l));
        undLine[static_cast<size_t>(l)] = &findPart(map, "undLine" + std::to_string(l));
    }
    tree = requirePart<Taptree>(map, "tree");
    kounyu_zumi = requirePart<KaihouZumi>(map, "kounyu_zumi");
    haikei_cover = &findPart(*this, "haikei_cover");
    haikei_cover->setVisible(false);
    haikei_cover->setMouseEnabled(false);
    tree->setMouseEnabled(false);
    tree->setMouseChildren(false);
    quiet("kirinuki_", 4);
    quiet("charcter_", 7);
    quiet("anim", game::wakusei_kazu);
}

void Wakusei_scroll::quiet(const char* prefix, int32_t count) {
    for (int32_t i = 1; i <= count; ++i) {
        // A decoration may be absent from the art: a missing number is skipped, where the planets
        // and lines above are required.
        DisplayObject* deco = _container->getChildByName(prefix + std::to_string(i));
        if (!deco) continue;
        deco->setMouseEnabled(false);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(deco)) c->setMouseChildren(false);
    }
}

void Wakusei_scroll::_set() {
    Main& main = *Main::getInstance();
    double tagHalf = 0;
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p) {
        MovieClip& frame = *waku[static_cast<size_t>(p)];
        frame.gotoAndStop(2);
        std::shared_ptr<MovieClip> tag = main.platform.art.create("Kingaku");
        tag->setMouseEnabled(false);
        tag->setMouseChildren(false);
        // Measured once, on the first tag, and reused, since the tags are all made from the same
        // art.
        if (p == 1) tagHalf = tag->height() / 2;
        auto holder = std::make_shared<Sprite>();
        holder->setName("kingaku" + std::to_string(p));
        holder->setMouseEnabled(false);
        holder->setMouseChildren(false);
        holder->addChild(tag);
        holder->setX(frame.x());
        // Half the touch area plus half a tag below the planet's own y: a frame at y 200 with a
        // touch area 80 high and a tag 30 high puts the holder at 200 + 40 + 15 = 255.
        holder->setY(frame.y() + findPart(frame, "touch").height() / 2 + tagHalf);
        tag->setVisible(false);
        // Below its planet, so the planet stays on top where they meet.
        _container->addChildAt(holder, _container->getChildIndex(&frame));
        // A plain pointer: the local shared_ptr ends with this pass, so the tag lives on through
        // its holder in the container.
        kingaku[static_cast<size_t>(p)] = tag.get();
    }
    if (scroll()) scroll()->OrderDepth(kStartDepth);
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p) {
        const std::vector<std::string> shown =
            KUtil::numberFormat_marumeGosa(main.pro->wakusei_kaihou_money[static_cast<size_t>(p)]);
        MovieClip& tag = *kingaku[static_cast<size_t>(p)];
        // Element 1 is the number and element 2 its unit; a shorter result leaves the text empty
        // instead of reading past the end.
        requirePart<TextField>(tag, "_in")->setText(shown.size() > 1 ? shown[1] : "");
        requirePart<TextField>(tag, "_in_tani")->setText(shown.size() > 2 ? shown[2] : "");
    }
}

void Wakusei_scroll::_kingaku_visible_true(int32_t p) { kingaku[static_cast<size_t>(p)]->setVisible(true); }

void Wakusei_scroll::_kingaku_visible_false(int32_t p) { kingaku[static_cast<size_t>(p)]->setVisible(false); }

void Wakusei_scroll::play_loop() {
    ListPanel::play_loop();
    if (!scroll()) return;
    // The cover shows while the list stands in the lower half of its travel.
    const bool upper = scroll()->getNowPercent() > 0.5;
    // Written just when the side changes. At exactly 0.5 the list counts as lower, so the cover
    // shows.
    if (haikei_cover->visible() == upper) haikei_cover->setVisible(!upper);
}

// Stops the numbered animation clips and the clips directly inside them; deeper ones are not
// visited. The base's _delete comes last, after the final use of _container.
void Wakusei_scroll::_delete() {
    tree->_delete();
    for (int32_t i = 1; i <= game::wakusei_kazu; ++i) {
        DisplayObject* deco = _container->getChildByName("anim" + std::to_string(i));
        auto* clip = dynamic_cast<MovieClip*>(deco);
        if (!clip) continue;
        clip->stop();
        for (int32_t c = 0; c < clip->numChildren(); ++c)
            if (auto* inner = dynamic_cast<MovieClip*>(clip->getChildAt(c))) inner->stop();
    }
    waku.fill(nullptr);
    line.fill(nullptr);
    undLine.fill(nullptr);
    kingaku.fill(nullptr);
    ListPanel::_delete();
}

}  // namespace tnd
