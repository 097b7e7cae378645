#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/art/ArtClip.h"

namespace tnd {

// A full-screen scene: the title, the game, the strengthen and the options
// screen. The scene controller drives it through these verbs; a scene attaches
// its own per-tick step in _start and detaches it in _remove. Scenes are art
// clips bound to their C++ class, so their parts come from the art.
class IFScene : public ArtClip {
public:
    // Once, when the scene is on display, the cover is closed and the tick
    // rate has passed the controller's test.
    virtual void _start() {}
    // At once when a switch away from the scene begins (it stays on display
    // under the cover).
    virtual void _remove() {}
    // When the cover is closed, just before the scene leaves the display.
    virtual void _delete() {}
    // When the scene is put into standby, and instead of _start when a
    // standby scene becomes current again.
    virtual void _taiki() {}
    virtual void _fukki() {}
    // Suspend (save) and resume after a short absence (idle earnings).
    virtual void _chudan() {}
    virtual void _active() {}

    // The registered class name this scene was built as.
    const std::string& sceneClassName() const { return sceneClassName_; }
    void setSceneClassName(std::string name) { sceneClassName_ = std::move(name); }

private:
    std::string sceneClassName_;
};

// A scene class as the controller knows it: its name and how to build one.
struct SceneClass {
    std::string name;
    std::function<std::shared_ptr<IFScene>()> create;
};

}  // namespace tnd
