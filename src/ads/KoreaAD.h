#pragma once

#include <memory>
#include <string>

#include "ads/AdXANE.h"
#include "engine/display/Subscription.h"

namespace tnd {

class Ad;
class AdBoxes;
class DisplayObject;
class DisplayObjectContainer;
class Lifecycle;
class NativeExtension;

// The native ad back end: one banner and one rectangle slot on the device's
// ad system, reached through the AdXANE bridge. On the desktop (the Windows
// path) there is no bridge and the placeholder boxes show instead. The
// rectangle slot belongs to the handle that started it last; only that
// handle can stop it. It tells the native side of every suspend and resume
// itself.
class KoreaAD {
public:
    // extension: the native side; null on the desktop (without one the
    // boxes stand in on every profile). root: the node whose
    // children are the root layers.
    KoreaAD(DisplayObjectContainer& root, AdBoxes& boxes, Lifecycle& lifecycle, bool windows,
            NativeExtension* extension);
    ~KoreaAD();
    KoreaAD(const KoreaAD&) = delete;
    KoreaAD& operator=(const KoreaAD&) = delete;

    void admob_use_banner(const std::string& unitPath, const std::string& position = "bottom");
    void admob_use_rectangle(const std::string& unitPath);
    // The bridge's init with the device's screen in pixels.
    void admob_build(int screenWidth, int screenHeight);

    void admob_start_banner();
    void admob_stop_banner();
    void admob_start_rectangle(Ad& handle, DisplayObject& placeholder);
    void admob_start_rectangle2(Ad& handle, int x, int y, int width);
    void admob_stop_rectangle(Ad& handle);

    // Where a rectangle for this node shows: the banners layer, or the
    // node's own root layer when that lies above it.
    DisplayObjectContainer* layerOf(const DisplayObject& node) const;

    bool admob_banner_start_flg = false;
    bool admob_rectan_start_flg = false;
    const Ad* rectanAd = nullptr;

private:
    AdXANE& bridge();

    DisplayObjectContainer& root_;
    AdBoxes& boxes_;
    bool windows_;
    NativeExtension* extension_;
    std::unique_ptr<AdXANE> bridge_;
    std::string bannerUnit_;
    std::string rectangleUnit_;
    std::string interstitialUnit_;
    std::string bannerPosition_ = "bottom";
    bool useBanner_ = false;
    bool useRectangle_ = false;
    bool useInterstitial_ = false;
    Subscription activeToken_;
    Subscription chudanToken_;
};

}  // namespace tnd
