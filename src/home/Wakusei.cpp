#include "home/Wakusei.h"

#include "engine/art/ArtParts.h"
#include "home/Taptree.h"

namespace tnd {

void Wakusei::onArtReady() {
    tree = requirePart<Taptree>(*this, "tree");
    DisplayObject& area = findPart(*this, "toumei");
    setHitArea(area.shared_from_this());
    area.setVisible(false);
    requirePart<DisplayObjectContainer>(*this, "_in")->setMouseEnabled(false);
    setMouseChildren(false);
    stop();
}

// The jewel lights travel with the ambient characters of the planet; until
// they are on it, there is no light to switch or step.
void Wakusei::_set(int32_t) {}
void Wakusei::_mikaihou_set(int32_t) {}
void Wakusei::play_loop() {}
void Wakusei::_delete() {}

}  // namespace tnd
