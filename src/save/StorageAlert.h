#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/EventDispatcher.h"

namespace tnd {

class DisplayObjectContainer;
class MovieClip;
class SaveRootHost;

// The storage alert of the save store: the art MFO_ALERT_DIALOG carried by
// the store's own node, on top of the root's display layer for it. Its part
// `dialog` shows the notice (frame 1), then the confirmation (frame 2); the
// second press of `dialog.init_btn` initialises every open store and shows
// `restart_dialog`. The step lives in the process-wide RESET_DIALOG_FLG
// passed in as `step`.
class StorageAlert {
public:
    // node is the store's own node, which carries the art.
    StorageAlert(SaveRootHost& host, DisplayObjectContainer& node, int32_t& step);
    ~StorageAlert();
    StorageAlert(const StorageAlert&) = delete;
    StorageAlert& operator=(const StorageAlert&) = delete;

    // Builds the art and puts the node (self, shared) up; false (and nothing
    // shown) when the art cannot be built.
    bool show(const std::shared_ptr<DisplayObject>& self);
    // What a press of init_btn does.
    void press();

private:
    void release();

    SaveRootHost& host_;
    DisplayObjectContainer& node_;
    int32_t& step_;
    MovieClip* dialog_ = nullptr;
    DisplayObject* restart_ = nullptr;
    EventDispatcher* button_ = nullptr;
    Subscription buttonToken_;
};

}  // namespace tnd
