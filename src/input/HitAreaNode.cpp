#include "input/HitAreaNode.h"

#include <algorithm>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace tnd {

void HitAreaNode::attach(DisplayObjectContainer& user, const Rect& area, int index) {
    clear();
    fillRect(area.x, area.y, area.width, area.height, 0xFFFFFF, 0);
    setVisible(false);
    user.addChildAt(shared_from_this(), std::clamp(index, 0, user.numChildren()));
    user.setHitArea(shared_from_this());
}

void HitAreaNode::detach() {
    std::shared_ptr<DisplayObject> self = shared_from_this();
    DisplayObjectContainer* user = parent();
    clear();
    if (!user) return;
    if (user->hitArea() == this) user->setHitArea(nullptr);
    user->removeChild(this);
}

}  // namespace tnd
