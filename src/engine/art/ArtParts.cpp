#include "engine/art/ArtParts.h"

namespace tnd {

DisplayObject& findPart(const DisplayObjectContainer& owner, std::string_view path) {
    const DisplayObjectContainer* container = &owner;
    DisplayObject* node = nullptr;
    std::string_view rest = path;
    while (true) {
        std::size_t dot = rest.find('.');
        std::string_view name = rest.substr(0, dot);
        node = container && !name.empty() ? container->getChildByName(name) : nullptr;
        if (!node) throw ArtError("'" + owner.name() + "' has no part '" + std::string(path) + "'");
        if (dot == std::string_view::npos) return *node;
        rest = rest.substr(dot + 1);
        container = dynamic_cast<DisplayObjectContainer*>(node);
    }
}

}  // namespace tnd
