#include "save/StorageAlert.h"

#include "engine/art/ArtError.h"
#include "engine/art/ArtParts.h"
#include "engine/data/Log.h"
#include "engine/display/MovieClip.h"
#include "engine/display/PointerEvent.h"
#include "save/MyFileObject.h"
#include "save/SaveRootHost.h"

namespace tnd {

StorageAlert::StorageAlert(SaveRootHost& host, DisplayObjectContainer& node, int32_t& step)
    : host_(host), node_(node), step_(step) {}

StorageAlert::~StorageAlert() {
    release();
    if (node_.parent()) node_.parent()->removeChild(&node_);
}

bool StorageAlert::show(const std::shared_ptr<DisplayObject>& self) {
    std::shared_ptr<MovieClip> art = host_.createArt("MFO_ALERT_DIALOG");
    if (!art) {
        logLine("the storage alert art MFO_ALERT_DIALOG could not be built");
        return false;
    }
    try {
        dialog_ = requirePart<MovieClip>(*art, "dialog");
        restart_ = &findPart(*art, "restart_dialog");
        button_ = &findPart(*art, "dialog.init_btn");
    } catch (const ArtError& error) {
        logLine(std::string("storage alert: ") + error.what());
        return false;
    }
    node_.addChild(art);
    node_.setX(0);
    node_.setY(0);
    node_.setVisible(true);
    host_.display().addChild(self);
    restart_->setVisible(false);
    dialog_->setVisible(true);
    dialog_->gotoAndStop(1);
    buttonToken_ = button_->addEventListener(PointerEvent::UP, [this](Event&) { press(); });
    step_ = 1;
    return true;
}

void StorageAlert::press() {
    if (step_ == 1) {
        dialog_->gotoAndStop(2);
        step_ = 2;
        return;
    }
    if (step_ != 2) return;
    MyFileObject::initialiseAllOpenStores();
    restart_->setVisible(true);
    dialog_->setVisible(false);
    release();
    step_ = 3;
}

void StorageAlert::release() {
    buttonToken_.reset();
}

}  // namespace tnd
