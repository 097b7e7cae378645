#include "shell/RootLayers.h"

#include "engine/display/DisplayObjectContainer.h"

namespace tnd {

RootLayers::RootLayers(DisplayObjectContainer& root) {
    for (int i = 0; i < kCount; ++i) {
        auto layer = std::make_shared<Sprite>();
        layer->setName(name(static_cast<RootLayer>(i)));
        root.addChild(layer);
        layers_[static_cast<size_t>(i)] = std::move(layer);
    }
}

const char* RootLayers::name(RootLayer layer) {
    switch (layer) {
    case RootLayer::Scenes: return "scenes";
    case RootLayer::Banners: return "banners";
    case RootLayer::Cover: return "cover";
    case RootLayer::Bands: return "bands";
    case RootLayer::Interstitial: return "interstitial";
    case RootLayer::Notice: return "notice";
    case RootLayer::HouseAds: return "houseAds";
    case RootLayer::Debug: return "debug";
    }
    return "";
}

}  // namespace tnd
