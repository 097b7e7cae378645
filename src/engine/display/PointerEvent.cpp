#include "engine/display/PointerEvent.h"

#include <string_view>

namespace tnd {

namespace {

bool bubblingKind(std::string_view type) {
    return type != PointerEvent::ROLL_OVER && type != PointerEvent::ROLL_OUT && type != PointerEvent::LEAVE_STAGE;
}

}  // namespace

PointerEvent::PointerEvent(std::string type, int pointerId, double stageX, double stageY, double localX,
                           double localY, bool pressed, DisplayObject* relatedObject)
    : Event(type, bubblingKind(type)),
      pointerId_(pointerId),
      stageX_(stageX),
      stageY_(stageY),
      localX_(localX),
      localY_(localY),
      pressed_(pressed),
      relatedObject_(relatedObject) {}

}  // namespace tnd
