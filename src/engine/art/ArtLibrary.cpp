#include "engine/art/ArtLibrary.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/art/SymbolParser.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"

namespace tnd {
namespace {

// Deeper nesting than this is a cycle that slipped past the checks.
constexpr int kMaxDepth = 64;
// More nodes than this in one symbol is nesting that multiplies out of hand
// (a symbol of ten symbols of ten symbols ...), not a design.
constexpr int kMaxNodes = 100000;

void applyProperties(DisplayObject& node, const Keyframe& p) {
    if (p.x) node.setX(*p.x);
    if (p.y) node.setY(*p.y);
    if (p.scaleX) node.setScaleX(*p.scaleX);
    if (p.scaleY) node.setScaleY(*p.scaleY);
    if (p.rotation) node.setRotation(*p.rotation);
    if (p.alpha) node.setAlpha(*p.alpha);
    if (p.visible) node.setVisible(*p.visible);
}

std::string where(const std::string& file, int line) {
    return file + ":" + std::to_string(line);
}

}  // namespace

void ArtLibrary::loadFolder(const std::string& assetDir, Diagnostics& out) {
    namespace fs = std::filesystem;
    std::string artDir = assetDir + "/art";
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(artDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".yaml") files.push_back(it->path());
    if (ec) {
        out.error(artDir, 0, "cannot read the art folder: " + ec.message());
        return;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            out.error(path.string(), 0, "cannot be opened");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        addFile(path.string(), text.str(), assetDir, out);
    }
    checkReferences(assetDir + "/pictures", out);
}

void ArtLibrary::addFile(const std::string& file, const std::string& yamlText, const std::string& assetDir,
                         Diagnostics& out) {
    for (SymbolDef& def : SymbolParser::parseFile(yamlText, file, assetDir, out)) {
        auto [it, added] = symbols_.try_emplace(def.name, std::move(def));
        if (!added)
            out.error(file, def.line, "symbol '" + def.name + "' is already defined at " +
                                          where(it->second.file, it->second.line));
    }
}

void ArtLibrary::checkReferences(const std::string& pictureDir, Diagnostics& out) const {
    for (const auto& [name, def] : symbols_) {
        for (const LayerDef& layer : def.layers) {
            std::string what = "symbol '" + name + "': layer '" + layer.name + "'";
            if (layer.kind == LayerDef::Kind::Picture && !pictureDir.empty() &&
                !std::filesystem::is_regular_file(pictureDir + "/" + layer.ref + ".svg"))
                out.error(def.file, layer.line, what + ": picture '" + layer.ref + "' not found (" + pictureDir +
                                                    "/" + layer.ref + ".svg)");
            if (layer.kind != LayerDef::Kind::Symbol) continue;
            const SymbolDef* child = find(layer.ref);
            if (!child) {
                out.error(def.file, layer.line, what + ": unknown symbol '" + layer.ref + "'");
                continue;
            }
            if (layer.maxChildFrame > child->timeline->totalFrames())
                out.error(def.file, layer.maxChildFrameLine,
                          what + ": child_frame " + std::to_string(layer.maxChildFrame) + " is beyond the " +
                              std::to_string(child->timeline->totalFrames()) + " frames of symbol '" +
                              layer.ref + "'");
        }
    }
    std::map<std::string, int> state;  // 1: being visited, 2: done
    std::vector<std::string> path;
    for (const auto& [name, def] : symbols_) checkCycles(def, state, path, out);
}

void ArtLibrary::checkCycles(const SymbolDef& def, std::map<std::string, int>& state, std::vector<std::string>& path,
                             Diagnostics& out) const {
    if (state[def.name] != 0) return;
    state[def.name] = 1;
    path.push_back(def.name);
    for (const LayerDef& layer : def.layers) {
        if (layer.kind != LayerDef::Kind::Symbol) continue;
        const SymbolDef* child = find(layer.ref);
        if (!child) continue;
        if (state[child->name] == 1) {
            std::string chain;
            auto from = std::find(path.begin(), path.end(), child->name);
            for (auto it = from; it != path.end(); ++it) chain += *it + " > ";
            out.error(def.file, layer.line, "symbol '" + child->name + "' contains itself (" + chain + child->name +
                                                ")");
            continue;
        }
        checkCycles(*child, state, path, out);
    }
    path.pop_back();
    state[def.name] = 2;
}

void ArtLibrary::bindClass(const std::string& className, ClipFactory factory) {
    assert(factory && "bindClass needs a factory");
    classes_[className] = std::move(factory);
}

const SymbolDef* ArtLibrary::find(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    return it == symbols_.end() ? nullptr : &it->second;
}

std::vector<PictureRef> ArtLibrary::pictureRefs() const {
    std::vector<PictureRef> refs;
    for (const auto& [name, def] : symbols_)
        for (const LayerDef& layer : def.layers)
            if (layer.kind == LayerDef::Kind::Picture)
                refs.push_back({layer.ref, def.file, layer.line, layer.rasterScale, layer.blurRadius});
    return refs;
}

std::shared_ptr<MovieClip> ArtLibrary::create(const std::string& symbol) const {
    const SymbolDef* def = find(symbol);
    if (!def) throw ArtError("unknown art symbol '" + symbol + "'");
    int budget = kMaxNodes;
    std::shared_ptr<MovieClip> clip = build(*def, 0, budget);
    clip->setName(symbol);
    return clip;
}

std::shared_ptr<MovieClip> ArtLibrary::build(const SymbolDef& def, int depth, int& budget) const {
    if (depth > kMaxDepth)
        throw ArtError("symbol '" + def.name + "' (" + where(def.file, def.line) + ") is nested too deep");
    budget -= 1 + static_cast<int>(def.layers.size());
    if (budget < 0)
        throw ArtError("symbol '" + def.name + "' (" + where(def.file, def.line) + ") builds more than " +
                       std::to_string(kMaxNodes) + " nodes");
    std::shared_ptr<ArtClip> bound;
    std::shared_ptr<MovieClip> clip;
    if (!def.className.empty()) {
        auto it = classes_.find(def.className);
        if (it == classes_.end())
            throw ArtError("symbol '" + def.name + "' (" + where(def.file, def.line) + ") is bound to class '" +
                           def.className + "', which code has not registered");
        bound = it->second();
        assert(bound && "a class factory returned nothing");
        clip = bound;
    } else {
        clip = std::make_shared<MovieClip>();
    }
    for (const LayerDef& layer : def.layers) {
        std::shared_ptr<DisplayObject> child = buildChild(def, layer, depth, budget);
        child->setName(layer.name);
        applyProperties(*child, layer.placement);
        clip->addChild(child);
        if (layer.hitArea) {
            clip->setHitArea(child);
            child->setVisible(false);
        }
    }
    clip->keepParts();
    clip->setTimeline(def.timeline);
    if (bound) bound->onArtReady();
    return clip;
}

std::shared_ptr<DisplayObject> ArtLibrary::buildChild(const SymbolDef& owner, const LayerDef& layer, int depth,
                                                      int& budget) const {
    switch (layer.kind) {
    case LayerDef::Kind::Symbol: {
        const SymbolDef* def = find(layer.ref);
        if (!def)
            throw ArtError("symbol '" + owner.name + "' (" + where(owner.file, layer.line) +
                           ") uses unknown symbol '" + layer.ref + "'");
        return build(*def, depth + 1, budget);
    }
    case LayerDef::Kind::Picture: {
        if (!pictures_) return std::make_shared<Bitmap>();
        std::shared_ptr<BitmapData> data = pictures_(layer.ref, layer.rasterScale, layer.blurRadius);
        if (!data)
            throw ArtError("picture '" + layer.ref + "' of symbol '" + owner.name + "' (" +
                           where(owner.file, layer.line) + ") could not be loaded");
        auto bitmap = std::make_shared<Bitmap>(std::move(data));
        // A sharp form drawn at a zoom's scale has its scale-1 form (which the
        // atlas always holds) stand in while it decodes.
        if (layer.rasterScale > 1 && layer.blurRadius == 0) bitmap->setStandIn(pictures_(layer.ref, 1, 0));
        return bitmap;
    }
    case LayerDef::Kind::Text: {
        auto field = std::make_shared<TextField>();
        const TextLayerDef& t = layer.text;
        field->setFormat(t.format);
        field->setBoxSize(t.width, t.height);
        field->setMultiline(t.multiline);
        field->setWordWrap(t.wordWrap);
        if (t.rich) field->setHtmlText(t.text);
        else field->setText(t.text);
        return field;
    }
    case LayerDef::Kind::Shape: {
        auto shape = std::make_shared<Shape>();
        for (const FillCommand& c : layer.fills) {
            if (c.kind == FillCommand::Kind::Rect) shape->fillRect(c.x, c.y, c.width, c.height, c.color, c.alpha);
            else if (c.kind == FillCommand::Kind::RoundRect)
                shape->fillRoundRect(c.x, c.y, c.width, c.height, c.radius, c.color, c.alpha);
            else shape->fillEllipse(c.x, c.y, c.width, c.height, c.color, c.alpha);
        }
        return shape;
    }
    }
    return std::make_shared<Shape>();
}

}  // namespace tnd
