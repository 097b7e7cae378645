#pragma once

#include <memory>
#include <string>

namespace tnd {

class DisplayObject;
class DisplayObjectContainer;
class EventDispatcher;
class Lifecycle;
class MovieClip;

// What the application root offers the save store once it has registered
// itself: its lifecycle notifications, its display for the storage alert,
// the per-tick notification (ENTER_FRAME) and the art of the alert. The
// root sets itself with MyFileObject::setRootHost; stores opened before
// that follow no notification and never show the alert.
class SaveRootHost {
public:
    virtual ~SaveRootHost() = default;

    virtual Lifecycle& lifecycle() = 0;
    virtual DisplayObjectContainer& display() = 0;
    virtual EventDispatcher& ticks() = 0;
    // A new clip of the art symbol, or null when it cannot be built.
    virtual std::shared_ptr<MovieClip> createArt(const std::string& symbol) = 0;
    // The house full-screen ad while it is among the display's children, else null.
    virtual DisplayObject* houseFullScreenAd() = 0;
};

}  // namespace tnd
