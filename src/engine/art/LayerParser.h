#pragma once

#include <optional>
#include <string>

#include <yaml-cpp/yaml.h>

#include "engine/art/SymbolDef.h"
#include "engine/art/YamlFields.h"

namespace tnd {

// Reads one entry of a symbol's `layers` list: its content (picture, symbol,
// text or shape), its placement and its keyframes, which go straight into the
// symbol's timeline. Problems go to the file's diagnostics; a layer too broken
// to build gives nothing.
class LayerParser {
public:
    // `assetDir` is where `text_file` paths start.
    LayerParser(YamlFields& fields, std::string assetDir) : fields_(fields), assetDir_(std::move(assetDir)) {}

    std::optional<LayerDef> parse(const YAML::Node& node, const std::string& symbol, Timeline& timeline);

private:
    static constexpr double kMaxDecoration = 50;  // units, for outline widths and shadow offsets

    bool parseContent(const YAML::Node& node, const std::string& what, LayerDef& layer);
    void parseText(const YAML::Node& node, const std::string& what, TextLayerDef& text);
    void parseOutline(const YAML::Node& node, const std::string& what, TextFormat& format);
    void parseShadow(const YAML::Node& node, const std::string& what, TextFormat& format);
    void parseShape(const YAML::Node& node, const std::string& what, LayerDef& layer);
    // The properties a keyframe and a placement share; false on any error.
    bool parseProperties(const YAML::Node& node, const std::string& what, Keyframe& key);
    void parseKeys(const YAML::Node& node, const std::string& what, LayerDef& layer, Timeline& timeline, int index);
    std::optional<std::string> readTextFile(const YAML::Node& at, const std::string& path, const std::string& what);

    YamlFields& fields_;
    std::string assetDir_;
};

}  // namespace tnd
