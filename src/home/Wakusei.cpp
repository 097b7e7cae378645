#include "home/Wakusei.h"

#include "engine/art/ArtParts.h"
#include "home/FlyJewel.h"
#include "home/Taptree.h"

namespace tnd {

void Wakusei::onArtReady() {
    tree = requirePart<Taptree>(*this, "tree");
    DisplayObject& area = findPart(*this, "toumei");
    setHitArea(area.shared_from_this());
    area.setVisible(false);
    fly_houseki = requirePart<FlyJewel>(*this, "fly_houseki");
    _in = requirePart<DisplayObjectContainer>(*this, "_in");
    _in->setMouseEnabled(false);
    setMouseChildren(false);
    stop();
}

void Wakusei::_set(int32_t no) { fly_houseki->_openFlg(no); }

void Wakusei::_mikaihou_set(int32_t no) { fly_houseki->_mikaihou_set(no); }

void Wakusei::play_loop() { fly_houseki->_play_loop(); }

void Wakusei::_delete() { fly_houseki->_delete(); }

}  // namespace tnd
