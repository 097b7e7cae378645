#pragma once

#include <array>
#include <memory>

#include "engine/display/Sprite.h"

namespace tnd {

class DisplayObjectContainer;

// The fixed layers of the application root, bottom to top. Everything the
// game shows goes into one of them, so nothing needs lifting to the top at
// run time: "to the top" means the top of a node's own layer.
// - Scenes: the current scene (and one in standby, off the display).
// - Banners: the advertisement boxes, over the scenes, under the loading cover.
// - Cover: the loading cover of scene switches.
// - Bands: the black bands of very tall screens, over the cover.
// - Interstitial: shows over the closed cover during a counted switch.
// - Notice: the save store's storage notice, over everything of the game.
// - HouseAds: the house full-screen advertisement, the app wall and the
//   reward video; they show over a storage notice that is up.
// - Debug: the developer's monitor.
enum class RootLayer { Scenes, Banners, Cover, Bands, Interstitial, Notice, HouseAds, Debug };

class RootLayers {
public:
    static constexpr int kCount = static_cast<int>(RootLayer::Debug) + 1;

    // Adds the layers to the root, each a Sprite named after it.
    explicit RootLayers(DisplayObjectContainer& root);

    DisplayObjectContainer& operator[](RootLayer layer) const { return *layers_[static_cast<size_t>(layer)]; }
    static const char* name(RootLayer layer);

private:
    std::array<std::shared_ptr<Sprite>, kCount> layers_;
};

}  // namespace tnd
