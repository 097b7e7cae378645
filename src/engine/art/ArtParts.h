#pragma once

#include <string>
#include <string_view>

#include "engine/art/ArtError.h"
#include "engine/display/DisplayObjectContainer.h"

namespace tnd {

// The node at `path` below `owner`: child names joined by '.', e.g.
// "bar1.lvup_btn". Throws ArtError naming the owner and the missing part.
DisplayObject& findPart(const DisplayObjectContainer& owner, std::string_view path);

// The part at `path` as the type code expects (never null). Throws ArtError
// when it is missing or of another kind, naming the owner and the part.
template <class T>
T* requirePart(const DisplayObjectContainer& owner, std::string_view path) {
    T* part = dynamic_cast<T*>(&findPart(owner, path));
    if (!part)
        throw ArtError("part '" + std::string(path) + "' of '" + owner.name() +
                       "' is not of the kind code expects");
    return part;
}

}  // namespace tnd
