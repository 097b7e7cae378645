#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/art/ArtClip.h"
#include "engine/art/ArtError.h"
#include "engine/art/SymbolDef.h"
#include "engine/data/Diagnostics.h"
#include "engine/display/BitmapData.h"

namespace tnd {

// Gives the shared picture of assets/pictures/<name>.svg rasterised at a
// scale, blurred by a radius in units (0: sharp); null when it cannot (the
// library then reports the picture).
using PictureLoader =
    std::function<std::shared_ptr<BitmapData>(const std::string& name, double rasterScale, double blurRadius)>;
// Builds an empty object of a class bound to symbols.
using ClipFactory = std::function<std::shared_ptr<ArtClip>()>;

// Where a symbol uses a picture, for the checks.
struct PictureRef {
    std::string name;
    std::string file;
    int line = 0;
    double rasterScale = 1;
    double blurRadius = 0;
};

// The game's symbols, read from assets/art/*.yaml (format: assets/art/README.md),
// and the C++ classes bound to them by name. create(name) builds a symbol
// whole: every layer's child (pictures, texts, shapes, nested symbols, each
// symbol as its bound class if it has one), its placement and its shared
// timeline, then calls onArtReady() on bound classes, children first.
//
// Loading never throws: problems go to Diagnostics with file and line, and the
// game refuses to start if there are any. Asking for what the art does not
// have (create of an unknown symbol, a class the art names that nobody bound,
// a picture that does not load, nesting that would build more than 100 000
// nodes) throws ArtError naming it.
class ArtLibrary {
public:
    explicit ArtLibrary(PictureLoader pictures = {}) : pictures_(std::move(pictures)) {}

    // Without a loader, picture children are built as empty Bitmaps (enough
    // for checks and tests that look at parts and frames only).
    void setPictureLoader(PictureLoader pictures) { pictures_ = std::move(pictures); }

    // Reads every .yaml file in <assetDir>/art (in name order), then checks the
    // references between them and that every picture file exists.
    void loadFolder(const std::string& assetDir, Diagnostics& out);
    // Reads one file's text; `file` names it in messages, text files are found
    // under `assetDir`. Call checkReferences once all files are in.
    void addFile(const std::string& file, const std::string& yamlText, const std::string& assetDir,
                 Diagnostics& out);
    // Unknown symbols, symbols that contain themselves, child frames beyond a
    // child symbol's frames, and (when `pictureDir` is not empty) missing
    // picture files.
    void checkReferences(const std::string& pictureDir, Diagnostics& out) const;

    void bindClass(const std::string& className, ClipFactory factory);
    template <class T>
    void bind(const std::string& className) {
        bindClass(className, [] { return std::make_shared<T>(); });
    }

    bool has(const std::string& symbol) const { return symbols_.count(symbol) > 0; }
    // Null when there is no such symbol.
    const SymbolDef* find(const std::string& symbol) const;
    const std::map<std::string, SymbolDef>& symbols() const { return symbols_; }
    std::vector<PictureRef> pictureRefs() const;

    // A new clip of the symbol, named after it. Throws ArtError (see above).
    std::shared_ptr<MovieClip> create(const std::string& symbol) const;
    // As create, for a symbol bound to class T; throws ArtError when it is not.
    template <class T>
    std::shared_ptr<T> createAs(const std::string& symbol) const {
        std::shared_ptr<T> clip = std::dynamic_pointer_cast<T>(create(symbol));
        if (!clip) throw ArtError("symbol '" + symbol + "' is not built as the class code expects");
        return clip;
    }

private:
    // `budget` counts down the nodes one create may still build.
    std::shared_ptr<MovieClip> build(const SymbolDef& def, int depth, int& budget) const;
    std::shared_ptr<DisplayObject> buildChild(const SymbolDef& owner, const LayerDef& layer, int depth,
                                              int& budget) const;
    void checkCycles(const SymbolDef& def, std::map<std::string, int>& state, std::vector<std::string>& path,
                     Diagnostics& out) const;

    PictureLoader pictures_;
    std::map<std::string, SymbolDef> symbols_;
    std::map<std::string, ClipFactory> classes_;
};

}  // namespace tnd
