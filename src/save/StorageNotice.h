#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/EventDispatcher.h"

namespace tnd {

class MovieClip;
class SaveRootHost;

// The storage notice, in the style of the storage alert: it tells the
// player that the save data could not be read and was kept aside, so that a
// new record starts (Damaged), or that the game cannot save right now and
// tries again at the next save (CannotSave). The art MFO_STORAGE_NOTICE
// shows the one on frame 1, the other on frame 2; its button ok_btn closes
// it, or shows the next notice waiting. It goes on top of the root's
// display. Nothing is refused while it is up: play and saving go on.
class StorageNotice {
public:
    enum Kind : int32_t { Damaged = 1, CannotSave = 2 };

    explicit StorageNotice(SaveRootHost& host);
    ~StorageNotice();
    StorageNotice(const StorageNotice&) = delete;
    StorageNotice& operator=(const StorageNotice&) = delete;

    // Shows the notice, or queues it behind the one that is up.
    void tell(Kind kind);
    // What a press of ok_btn does.
    void close();

    bool up() const { return showing_ != 0; }
    int32_t showing() const { return showing_; }  // the Kind up, 0 for none

private:
    bool build();
    void show(Kind kind);

    SaveRootHost& host_;
    std::shared_ptr<MovieClip> art_;
    EventDispatcher* button_ = nullptr;
    Subscription buttonToken_;
    bool broken_ = false;  // the art cannot be built: notices go to the log only
    int32_t showing_ = 0;
    std::vector<Kind> waiting_;
};

}  // namespace tnd
