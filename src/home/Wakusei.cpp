// STUB (scene branch only).
#include "home/Wakusei.h"
#include "engine/art/ArtParts.h"
#include "home/Taptree.h"
namespace tnd {
void Wakusei::onArtReady() {
    tree = requirePart<Taptree>(*this, "tree");
    DisplayObject& area = findPart(*this, "toumei");
    setHitArea(area.shared_from_this());
    area.setVisible(false);
    setMouseChildren(false);
}
}  // namespace tnd
