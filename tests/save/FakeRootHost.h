#pragma once

#include <fstream>
#include <sstream>

#include "engine/art/ArtLibrary.h"
#include "engine/data/Diagnostics.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/system/Lifecycle.h"
#include "save/SaveRootHost.h"

namespace tnd::test {

// A registered application root for the store: a real lifecycle, a plain
// display, a tick source and the storage alert's own art file.
class FakeRootHost : public SaveRootHost {
public:
    FakeRootHost() {
        const std::string file = std::string(TND_SOURCE_ASSET_DIR) + "/art/mfo_alert.yaml";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        art.addFile(file, text.str(), TND_SOURCE_ASSET_DIR, artProblems);
        art.checkReferences(std::string(TND_SOURCE_ASSET_DIR) + "/pictures", artProblems);
    }

    Lifecycle& lifecycle() override { return events; }
    DisplayObjectContainer& display() override { return root; }
    EventDispatcher& ticks() override { return ticker; }
    std::shared_ptr<MovieClip> createArt(const std::string& symbol) override { return art.create(symbol); }
    DisplayObject* houseFullScreenAd() override { return houseAd; }

    void tick() {
        Event event(Event::ENTER_FRAME);
        ticker.dispatchEvent(event);
    }

    Lifecycle events;
    Sprite root;
    Sprite ticker;
    ArtLibrary art;
    Diagnostics artProblems;
    DisplayObject* houseAd = nullptr;
};

}  // namespace tnd::test
