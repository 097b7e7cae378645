#include "engine/display/Event.h"

#include "engine/display/DisplayObject.h"

namespace tnd {

DisplayObject* Event::targetNode() const { return dynamic_cast<DisplayObject*>(target_); }

DisplayObject* Event::currentTargetNode() const { return dynamic_cast<DisplayObject*>(currentTarget_); }

}  // namespace tnd
