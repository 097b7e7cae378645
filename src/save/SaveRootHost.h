#pragma once

#include <memory>
#include <string>

namespace tnd {

class DisplayObjectContainer;
class Lifecycle;
class MovieClip;

// What the application root offers the save store once it has registered
// itself: its lifecycle notifications, the display layer of the storage
// alert and notice (they add themselves on top of it) and their art. The
// root sets itself with MyFileObject::setRootHost, and the layer must be
// ready then: notices raised while the store opened show at that moment.
// Stores opened before that follow no notification and never show the alert.
class SaveRootHost {
public:
    virtual ~SaveRootHost() = default;

    virtual Lifecycle& lifecycle() = 0;
    virtual DisplayObjectContainer& display() = 0;
    // A new clip of the art symbol, or null when it cannot be built.
    virtual std::shared_ptr<MovieClip> createArt(const std::string& symbol) = 0;
};

}  // namespace tnd
