/*
 * Runs the app wall as a clip around one AdAppJisha web part. setUp dresses the art, creates the
 * part, fits both to the display and leaves the clip parked in the house layer; _start brings it
 * to the origin and starts the part, whose callbacks set the state. call_stop, also reached from
 * the close button, parks everything and then tells the root. The loaded page survives a stop, so
 * a second start can show it without loading.
 */
#include "ads/Appjisha.h"

#include <algorithm>

#include "ads/AdAppJisha.h"
#include "ads/AdManager.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"
#include "engine/render/PictureLibrary.h"
#include "input/MyClickManager.h"
#include "shell/Main.h"

namespace tnd {

namespace {

// Below whatever the part's art already holds (the title's text).
void putPicture(DisplayObjectContainer& part, PictureLibrary& pictures, const std::string& name) {
    part.addChildAt(std::make_shared<Bitmap>(pictures.get(name)), 0);
}

}  // namespace

Appjisha::Appjisha() = default;
Appjisha::~Appjisha() = default;

void Appjisha::onArtReady() {
    haikei = requirePart<DisplayObjectContainer>(*this, "haikei");
    close_btn = requirePart<DisplayObjectContainer>(*this, "close_btn");
    moji = requirePart<DisplayObjectContainer>(*this, "moji");
    _in = &findPart(*this, "_in");
    loading = requirePart<MovieClip>(*this, "loading");
}

void Appjisha::setUp(AdManager& ads, FontSet& fonts, int32_t airVer, const std::string& adNetworkFragment,
                     const std::string& haikeiPicture, const std::string& closePicture,
                     const std::string& mojiPicture) {
    ads_ = &ads;
    setName("Appjisha");
    Main& root = ads.root;
    Platform& p = root.platform;
    putPicture(*haikei, p.pictures, haikeiPicture);
    putPicture(*close_btn, p.pictures, closePicture);
    putPicture(*moji, p.pictures, mojiPicture);
    const int32_t height = std::min(root.displayHeight, kMaxHeight);
    part_ = std::make_unique<AdAppJisha>(AdWebPart::Services{p.http, fonts, p.browser, ads.suffixRandom(), adNetworkFragment},
                                         *this, ads.domain, ads.appID, height, ads.vNo, airVer);
    part_->onComplete = [this] { _complete(); };
    part_->onError = [this] { _error(); };
    // This needs part_, whose viewport it sets, so it follows the part's creation.
    layOut(root.displayWidth, height);
    loading->setVisible(false);
    loading->stop();
    setPressTrap(true);
    park();
    // shared_from_this requires that a shared_ptr already owns the clip.
    root.layer(RootLayer::HouseAds).addChild(shared_from_this());
}

void Appjisha::layOut(int32_t width, int32_t height) {
    // Half the extra size moves each piece outwards from the 640 x 960 design. For 640 x 1136 up
    // is 88 and side is 0, so the title, button and frame rise by 88, and the page gets 620 x
    // 1016.
    const double up = (height - 960) / 2.0;
    const double side = (width - 640) / 2.0;
    close_btn->setY(close_btn->y() - up);
    close_btn->setX(close_btn->x() + side);
    moji->setY(moji->y() - up);
    moji->setX(moji->x() - side);
    _in->setY(_in->y() - up);
    _in->setX(_in->x() - side);
    _in->setScaleX((width - 20) / _in->width());
    _in->setScaleY((height - 120) / _in->height());
    // Read after the move above, so the web view lands on the frame's new corner.
    part_->_set(_in->x(), _in->y(), width - 20, height - 120);
}

bool Appjisha::showing() const { return part_ && part_->StartFlg == 1; }

void Appjisha::park() {
    // A press trap takes presses wherever it stands: parked, it is hidden.
    setVisible(false);
    setX(kParked);
    setY(kParked);
}

void Appjisha::_start() {
    Main& root = ads_->root;
    root.layer(RootLayer::HouseAds).addChild(shared_from_this());
    setX(0);
    setY(0);
    setVisible(true);
    // A loaded page shows at once, so the loading clip is needed only for a first load or after a
    // failure.
    if (state != kLoaded) {
        loading->setVisible(true);
        loading->play();
    }
    root.myClickManager->addEventListener(close_btn, [this](Event&) { call_stop(); });
    part_->_start();
}

void Appjisha::_complete() {
    loading->setVisible(false);
    loading->stop();
    state = kLoaded;
}

// The part has dropped its loaded mark by now, so the next _start loads again.
void Appjisha::_error() { state = kFailed; }

void Appjisha::call_stop(bool) {
    Main& root = ads_->root;
    park();
    // The part keeps its page but clears StartFlg, so showing() is already false when the root is
    // told below.
    part_->_stop(false);
    loading->stop();
    root.myClickManager->removeEventListener(close_btn);
    root.call_appJisha_stop();
}

}  // namespace tnd
