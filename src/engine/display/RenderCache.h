#pragma once

namespace tnd {

// Whatever the renderer keeps for a picture or a text (a texture, say). The
// display code only holds it and drops it with its owner; the renderer
// subclasses it and checks the owner's version to know when to rebuild.
class RenderCache {
public:
    virtual ~RenderCache() = default;
};

}  // namespace tnd
