#include "engine/art/SymbolParser.h"

#include <set>

#include "engine/art/LayerParser.h"

namespace tnd {
namespace {

constexpr int kMaxFrames = 10000;

}  // namespace

std::vector<SymbolDef> SymbolParser::parseFile(const std::string& yamlText, const std::string& file,
                                               const std::string& assetDir, Diagnostics& out) {
    std::vector<SymbolDef> symbols;
    YAML::Node root;
    try {
        root = YAML::Load(yamlText);
    } catch (const YAML::Exception& e) {
        out.error(file, e.mark.line < 0 ? 0 : e.mark.line + 1, "YAML syntax: " + e.msg);
        return symbols;
    } catch (const std::exception& e) {
        out.error(file, 0, std::string("cannot be read as YAML: ") + e.what());
        return symbols;
    }
    if (root.IsNull()) return symbols;  // an empty file defines nothing
    YamlFields fields(file, out);
    if (!fields.requireMap(root, "an art file")) return symbols;
    SymbolParser parser(fields, assetDir);
    std::set<std::string> seen;
    for (const auto& entry : root) {
        std::string name = entry.first.Scalar();
        int line = YamlFields::line(entry.first);
        if (name.empty()) {
            fields.error(line, "a symbol needs a name");
            continue;
        }
        if (!seen.insert(name).second) {
            fields.error(line, "symbol '" + name + "' is defined twice in this file");
            continue;
        }
        SymbolDef def;
        if (parser.parseSymbol(name, entry.second, line, def)) symbols.push_back(std::move(def));
    }
    return symbols;
}

bool SymbolParser::parseSymbol(const std::string& name, const YAML::Node& node, int line, SymbolDef& def) {
    std::string what = "symbol '" + name + "'";
    def.name = name;
    def.file = fields_.file();
    def.line = line;
    if (!node.IsMap()) {
        fields_.error(line, what + " must be a mapping of keys to values");
        return false;
    }
    fields_.checkKeys(node, {"frames", "class", "labels", "actions", "layers"}, what);
    std::optional<int> frames = fields_.whole(node, "frames", what);
    if (!frames) {
        if (!node["frames"].IsDefined()) fields_.error(line, what + " has no 'frames'");
        return false;
    }
    if (*frames < 1 || *frames > kMaxFrames) {
        fields_.error(node["frames"], what + ": 'frames' must be from 1 to " + std::to_string(kMaxFrames));
        return false;
    }
    if (std::optional<std::string> cls = fields_.text(node, "class", what)) def.className = *cls;
    auto timeline = std::make_shared<Timeline>(*frames);
    if (node["labels"].IsDefined()) parseLabels(node["labels"], what, *timeline);
    if (YAML::Node layers = node["layers"]; layers.IsDefined()) {
        if (!layers.IsSequence()) {
            fields_.error(layers, what + ": 'layers' must be a list");
        } else {
            LayerParser layerParser(fields_, assetDir_);
            std::set<std::string> names;
            std::string hitArea;  // the layer that is the clip's hit area
            for (const YAML::Node& l : layers) {
                std::optional<LayerDef> layer = layerParser.parse(l, name, *timeline);
                if (!layer) continue;
                if (!names.insert(layer->name).second) {
                    fields_.error(layer->line, what + ": two layers are named '" + layer->name + "'");
                    continue;
                }
                // A clip has one hit area: a second would silently take the first one's place.
                if (layer->hitArea && !hitArea.empty()) {
                    fields_.error(layer->line, what + ": layer '" + layer->name + "' is a second hit area (layer '" +
                                                   hitArea + "' is one)");
                    continue;
                }
                if (layer->hitArea) hitArea = layer->name;
                def.layers.push_back(std::move(*layer));
            }
        }
    }
    if (node["actions"].IsDefined()) parseActions(node["actions"], what, def, *timeline);
    def.timeline = std::move(timeline);
    return true;
}

void SymbolParser::parseLabels(const YAML::Node& node, const std::string& what, Timeline& timeline) {
    if (!fields_.requireMap(node, what + ": 'labels'")) return;
    for (const auto& entry : node) {
        std::string label = entry.first.Scalar();
        std::optional<int> frame = fields_.wholeValue(entry.second, what + ": label '" + label + "'");
        if (!frame) continue;
        if (label.empty() || !timeline.addLabel(label, *frame))
            fields_.error(entry.second, what + ": label '" + label + "' at frame " + std::to_string(*frame) +
                                            " is outside frames 1.." + std::to_string(timeline.totalFrames()));
    }
}

void SymbolParser::parseActions(const YAML::Node& node, const std::string& what, SymbolDef& def,
                                Timeline& timeline) {
    if (!fields_.requireMap(node, what + ": 'actions'")) return;
    for (const auto& entry : node) {
        std::optional<int> frame = fields_.wholeValue(entry.first, what + ": action frame");
        if (!frame) continue;
        if (*frame < 1 || *frame > timeline.totalFrames()) {
            fields_.error(entry.first, what + ": actions at frame " + std::to_string(*frame) +
                                           " are outside frames 1.." + std::to_string(timeline.totalFrames()));
            continue;
        }
        std::string awhat = what + ": frame " + std::to_string(*frame) + " action";
        if (!entry.second.IsSequence()) {
            parseAction(entry.second, *frame, awhat, def, timeline);
            continue;
        }
        for (const YAML::Node& action : entry.second) parseAction(action, *frame, awhat, def, timeline);
    }
}

void SymbolParser::parseAction(const YAML::Node& node, int frame, const std::string& what, SymbolDef& def,
                               Timeline& timeline) {
    using Kind = FrameAction::Kind;
    FrameAction action;
    if (node.IsScalar()) {
        const std::string& word = node.Scalar();
        if (word == "stop") action.kind = Kind::Stop;
        else if (word == "play") action.kind = Kind::Play;
        else if (word == "hide_self") action.kind = Kind::Hide;
        else if (word == "show_self") action.kind = Kind::Show;
        else if (word == "remove_self") action.kind = Kind::Remove;
        else {
            fields_.error(node, what + " '" + word + "' is unknown (stop, play, hide_self, show_self, remove_self, "
                                                  "goto_and_stop, goto_and_play, hide, show, remove, stop_child)");
            return;
        }
        timeline.addAction(frame, action);
        return;
    }
    if (!node.IsMap() || node.size() != 1) {
        fields_.error(node, what + " must be a word (stop) or a single 'key: value' (goto_and_stop: 5)");
        return;
    }
    std::string key = node.begin()->first.Scalar();
    YAML::Node value = node.begin()->second;
    if (key == "goto_and_stop" || key == "goto_and_play") {
        action.kind = key == "goto_and_stop" ? Kind::GotoAndStop : Kind::GotoAndPlay;
        action.frame = targetFrame(value, what + " '" + key + "'", timeline);
        if (action.frame > 0) timeline.addAction(frame, action);
        return;
    }
    if (key != "hide" && key != "show" && key != "remove" && key != "stop_child") {
        fields_.error(node, what + " '" + key + "' is unknown");
        return;
    }
    std::optional<std::string> child = fields_.scalar(value, what + " '" + key + "'");
    if (!child) return;
    bool found = false;
    for (const LayerDef& layer : def.layers)
        if (layer.name == *child) found = true;
    if (!found) {
        fields_.error(value, what + " '" + key + "' names '" + *child + "', which is not a layer of this symbol");
        return;
    }
    action.kind = key == "hide" ? Kind::Hide : key == "show" ? Kind::Show : key == "remove" ? Kind::Remove : Kind::Stop;
    action.child = *child;
    timeline.addAction(frame, action);
}

int SymbolParser::targetFrame(const YAML::Node& node, const std::string& what, const Timeline& timeline) {
    std::optional<std::string> s = fields_.scalar(node, what);
    if (!s) return 0;
    int frame = 0;
    if (YAML::convert<int>::decode(node, frame)) {
        if (frame >= 1 && frame <= timeline.totalFrames()) return frame;
        fields_.error(node, what + ": frame " + *s + " is outside frames 1.." + std::to_string(timeline.totalFrames()));
        return 0;
    }
    frame = timeline.frameOfLabel(*s);
    if (frame == 0) fields_.error(node, what + ": no label '" + *s + "' in this symbol");
    return frame;
}

}  // namespace tnd
