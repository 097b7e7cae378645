#include "save/StorageNotice.h"

#include "engine/art/ArtError.h"
#include "engine/art/ArtParts.h"
#include "engine/data/Log.h"
#include "engine/display/MovieClip.h"
#include "engine/display/PointerEvent.h"
#include "save/SaveRootHost.h"

namespace tnd {

StorageNotice::StorageNotice(SaveRootHost& host) : host_(host) {}

StorageNotice::~StorageNotice() {
    buttonToken_.reset();
    if (art_ && art_->parent()) art_->parent()->removeChild(art_.get());
}

bool StorageNotice::build() {
    if (art_) return true;
    if (broken_) return false;
    std::shared_ptr<MovieClip> art = host_.createArt("MFO_STORAGE_NOTICE");
    if (!art) {
        logLine("the storage notice art MFO_STORAGE_NOTICE could not be built");
        broken_ = true;
        return false;
    }
    try {
        button_ = &findPart(*art, "ok_btn");
    } catch (const ArtError& error) {
        logLine(std::string("storage notice: ") + error.what());
        broken_ = true;
        return false;
    }
    art_ = std::move(art);
    buttonToken_ = button_->addEventListener(PointerEvent::UP, [this](Event&) { close(); });
    return true;
}

void StorageNotice::tell(Kind kind) {
    if (showing_ == kind) return;
    for (Kind queued : waiting_)
        if (queued == kind) return;
    if (up()) {
        waiting_.push_back(kind);
        return;
    }
    show(kind);
}

void StorageNotice::show(Kind kind) {
    if (!build()) return;
    art_->gotoAndStop(kind);
    art_->setVisible(true);
    // On top of the notice's layer: above whatever the root put there before.
    host_.display().addChild(art_);
    showing_ = kind;
}

void StorageNotice::close() {
    if (!up()) return;
    showing_ = 0;
    if (art_->parent()) art_->parent()->removeChild(art_.get());
    if (waiting_.empty()) return;
    Kind next = waiting_.front();
    waiting_.erase(waiting_.begin());
    show(next);
}

}  // namespace tnd
