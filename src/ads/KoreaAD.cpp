/*
 * Sends banner and rectangle requests either to the native bridge or to the placeholder boxes, as
 * windows_ decides once in the constructor. The use calls store unit names, admob_build hands them
 * to the bridge, and the start and stop calls follow. A rectangle request comes in through an Ad
 * handle, which rectanAd remembers so that a stop can be matched to its start.
 */
#include "ads/KoreaAD.h"

#include "ads/Ad.h"
#include "ads/AdBoxes.h"
#include "core/GameConstants.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/system/Lifecycle.h"

namespace tnd {

KoreaAD::KoreaAD(DisplayObjectContainer& root, AdBoxes& boxes, Lifecycle& lifecycle, bool windows,
                 NativeExtension* extension)
    : root_(root), boxes_(boxes), windows_(windows || !extension), extension_(extension) {
    // Past this point extension_ is not null, because a null one sets windows_. With boxes there
    // is nothing to tell of a suspend or resume.
    if (windows_) return;
    activeToken_ = lifecycle.add(LifecycleEvent::Activate, [this] { bridge().onActive(); });
    chudanToken_ = lifecycle.add(LifecycleEvent::Deactivate, [this] { bridge().onChudan(); });
}

KoreaAD::~KoreaAD() = default;

// Created on first use. Call it only when windows_ is false, since it dereferences extension_.
AdXANE& KoreaAD::bridge() {
    if (!bridge_) bridge_ = std::make_unique<AdXANE>(*extension_);
    return *bridge_;
}

void KoreaAD::admob_use_banner(const std::string& unitPath, const std::string& position) {
    bannerUnit_ = unitPath;
    bannerPosition_ = position;
    if (windows_) return;
    bridge();
    useBanner_ = true;
}

void KoreaAD::admob_use_rectangle(const std::string& unitPath) {
    rectangleUnit_ = unitPath;
    if (windows_) return;
    bridge();
    useRectangle_ = true;
}

// Copies the unit names as they are now, so the use calls have to come first.
void KoreaAD::admob_build(int screenWidth, int screenHeight) {
    if (windows_) return;
    AdXInit init;
    init.bannerUnit = bannerUnit_;
    init.rectangleUnit = rectangleUnit_;
    init.interstitialUnit = interstitialUnit_;
    init.useBanner = true;
    init.useRectangle = true;
    init.useInterstitial = useInterstitial_;
    init.bannerPosition = "bottom";
    init.screenWidth = screenWidth;
    init.screenHeight = screenHeight;
    init.stageWidth = game::stageWidth;
    init.stageHeight = game::stageHeight;
    bridge().init(init);
}

void KoreaAD::admob_start_banner() {
    admob_banner_start_flg = true;
    if (windows_) {
        boxes_.showBottom(true);
        return;
    }
    if (useBanner_) bridge().startBanner();
}

void KoreaAD::admob_stop_banner() {
    admob_banner_start_flg = false;
    if (windows_) {
        boxes_.showBottom(false);
        return;
    }
    bridge().stopBanner();
}

void KoreaAD::admob_start_rectangle(Ad& handle, DisplayObject& placeholder) {
    // The handle takes the placeholder's place and width, then starts here.
    handle._start(&placeholder);
}

void KoreaAD::admob_start_rectangle2(Ad& handle, int x, int y, int width) {
    rectanAd = &handle;
    admob_rectan_start_flg = true;
    // The layer is chosen before the box is shown, so that it appears in the right place.
    if (handle.adLayer) boxes_.setRectangleLayer(*handle.adLayer);
    if (windows_) {
        boxes_.showRectangle(x, y, width);
        return;
    }
    if (useRectangle_) bridge().startRectan(x, y, width);
}

void KoreaAD::admob_stop_rectangle(Ad& handle) {
    // If A starts and then B, a late stop from A ends here and B's rectangle stays up.
    if (rectanAd != &handle) return;
    admob_rectan_start_flg = false;
    if (windows_) {
        boxes_.hideRectangle();
        return;
    }
    bridge().stopRectan();
}

DisplayObjectContainer* KoreaAD::layerOf(const DisplayObject& node) const {
    // Boxes show in the banners layer, or in a higher layer that holds the
    // node (the interstitial's own), so that they draw over what they sit in.
    DisplayObjectContainer& banners = boxes_.bannersLayer();
    // Climbs until the node is a direct child of the root, which is its root layer.
    const DisplayObject* at = &node;
    while (at->parent() && at->parent() != &root_) at = at->parent();
    // A node outside the root's tree, or the root itself, falls back to the banners layer.
    if (at->parent() != &root_) return &banners;
    if (root_.getChildIndex(at) <= root_.getChildIndex(&banners)) return &banners;
    // The cast gives null when the node itself hangs directly under the root and is not a
    // container.
    return const_cast<DisplayObjectContainer*>(dynamic_cast<const DisplayObjectContainer*>(at));
}

}  // namespace tnd
