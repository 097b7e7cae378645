#pragma once

#include <fstream>
#include <sstream>

#include "engine/art/ArtLibrary.h"
#include "engine/data/Diagnostics.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/system/Lifecycle.h"
#include "save/SaveRootHost.h"

namespace tnd::test {

// A registered application root for the store: a real lifecycle, a plain
// display layer and the storage alert's own art file.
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
    std::shared_ptr<MovieClip> createArt(const std::string& symbol) override { return art.create(symbol); }

    Lifecycle events;
    Sprite root;
    ArtLibrary art;
    Diagnostics artProblems;
};

// A root whose art cannot be built.
class NoArtRootHost : public FakeRootHost {
public:
    std::shared_ptr<MovieClip> createArt(const std::string&) override { return nullptr; }
};

}  // namespace tnd::test
