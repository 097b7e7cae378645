#include "engine/art/LayerParser.h"

#include "engine/render/PictureLibrary.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace tnd {
namespace {

// A path under assets/: relative, no "..", no empty or hidden tricks.
bool safeRelativePath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    std::stringstream parts(p);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// "\r\n" and "\n" become "\r"; a leading byte-order mark and one final break go.
std::string toFieldText(std::string s) {
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        out += s[i] == '\n' ? '\r' : s[i];
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return out;
}

std::optional<Easing> easingNamed(const std::string& s) {
    if (s == "none") return Easing::None;
    if (s == "linear") return Easing::Linear;
    if (s == "ease_in") return Easing::EaseIn;
    if (s == "ease_out") return Easing::EaseOut;
    if (s == "ease_in_out") return Easing::EaseInOut;
    return std::nullopt;
}

}  // namespace

std::optional<LayerDef> LayerParser::parse(const YAML::Node& node, const std::string& symbol, Timeline& timeline) {
    std::string what = "symbol '" + symbol + "': layer";
    if (!fields_.requireMap(node, what)) return std::nullopt;
    LayerDef layer;
    layer.line = YamlFields::line(node);
    std::optional<std::string> name = fields_.text(node, "name", what);
    if (!node["name"].IsDefined()) {
        fields_.error(node, what + " has no 'name'");
        return std::nullopt;
    }
    if (!name) return std::nullopt;
    if (name->empty() || name->find('.') != std::string::npos) {
        fields_.error(node["name"], what + " name '" + *name + "' must not be empty or contain '.'");
        return std::nullopt;
    }
    layer.name = *name;
    what = "symbol '" + symbol + "': layer '" + layer.name + "'";
    fields_.checkKeys(node, {"name", "picture", "symbol", "text", "shape", "raster_scale", "blur", "x", "y",
                             "scale_x", "scale_y", "scale", "rotation", "alpha", "visible", "hit_area", "keys"},
                      what);
    bool ok = parseContent(node, what, layer);
    ok = parseProperties(node, what, layer.placement) && ok;
    if (std::optional<bool> hit = fields_.flag(node, "hit_area", what)) layer.hitArea = *hit;
    if (!ok) return std::nullopt;
    int index = timeline.addLayer(layer.name);
    if (node["keys"].IsDefined()) parseKeys(node["keys"], what, layer, timeline, index);
    return layer;
}

bool LayerParser::parseContent(const YAML::Node& node, const std::string& what, LayerDef& layer) {
    int kinds = 0;
    for (const char* k : {"picture", "symbol", "text", "shape"})
        if (node[k].IsDefined()) ++kinds;
    if (kinds != 1) {
        fields_.error(node, what + " needs exactly one of 'picture', 'symbol', 'text' or 'shape'");
        return false;
    }
    for (const char* key : {"raster_scale", "blur"}) {
        if (!node[key].IsDefined() || node["picture"].IsDefined()) continue;
        fields_.error(node[key], what + ": '" + key + "' is only for picture layers");
        return false;
    }
    if (node["picture"].IsDefined()) {
        layer.kind = LayerDef::Kind::Picture;
        std::optional<std::string> ref = fields_.text(node, "picture", what);
        if (!ref) return false;
        if (!PictureLibrary::validName(*ref)) {
            fields_.error(node["picture"], what + ": picture name '" + *ref +
                                               "' may only use letters, digits, '_' and '-'");
            return false;
        }
        layer.ref = *ref;
        std::optional<double> scale = fields_.number(node, "raster_scale", what);
        if (scale && (*scale <= 0 || *scale > 8)) {
            fields_.error(node["raster_scale"], what + ": 'raster_scale' must be above 0 and at most 8");
            return false;
        }
        if (scale) layer.rasterScale = *scale;
        std::optional<double> blur = fields_.number(node, "blur", what);
        if (blur && (*blur < 0 || *blur > 64)) {
            fields_.error(node["blur"], what + ": 'blur' must be from 0 to 64");
            return false;
        }
        if (blur) layer.blurRadius = *blur;
        return true;
    }
    if (node["symbol"].IsDefined()) {
        layer.kind = LayerDef::Kind::Symbol;
        std::optional<std::string> ref = fields_.text(node, "symbol", what);
        if (!ref || ref->empty()) {
            if (ref) fields_.error(node["symbol"], what + ": empty symbol name");
            return false;
        }
        layer.ref = *ref;
        return true;
    }
    if (node["text"].IsDefined()) {
        layer.kind = LayerDef::Kind::Text;
        if (!fields_.requireMap(node["text"], what + ": 'text'")) return false;
        parseText(node["text"], what, layer.text);
        return true;
    }
    layer.kind = LayerDef::Kind::Shape;
    parseShape(node["shape"], what, layer);
    return true;
}

void LayerParser::parseText(const YAML::Node& node, const std::string& what, TextLayerDef& text) {
    fields_.checkKeys(node, {"text", "text_file", "size", "color", "bold", "align", "width", "height", "leading",
                             "multiline", "word_wrap", "rich", "outline", "shadow"},
                      what + ": text");
    if (node["text"].IsDefined() && node["text_file"].IsDefined())
        fields_.error(node, what + ": give either 'text' or 'text_file', not both");
    if (std::optional<std::string> s = fields_.text(node, "text", what)) text.text = toFieldText(*s);
    if (std::optional<std::string> path = fields_.text(node, "text_file", what))
        if (std::optional<std::string> s = readTextFile(node["text_file"], *path, what)) text.text = *s;
    text.format.size = 20;
    if (std::optional<double> size = fields_.number(node, "size", what)) {
        if (*size > 0 && *size <= 500) text.format.size = *size;
        else fields_.error(node["size"], what + ": font 'size' must be above 0 and at most 500");
    }
    if (std::optional<std::uint32_t> color = fields_.color(node, "color", what)) text.format.color = *color;
    if (std::optional<bool> bold = fields_.flag(node, "bold", what)) text.format.bold = *bold;
    if (std::optional<std::string> align = fields_.text(node, "align", what)) {
        if (*align == "left") text.format.align = TextAlign::Left;
        else if (*align == "center") text.format.align = TextAlign::Center;
        else if (*align == "right") text.format.align = TextAlign::Right;
        else fields_.error(node["align"], what + ": 'align' must be left, center or right, not '" + *align + "'");
    }
    if (std::optional<double> leading = fields_.number(node, "leading", what)) text.format.leading = *leading;
    text.height = std::ceil(text.format.size * 1.25) + 4;
    for (auto [key, target] : {std::pair{"width", &text.width}, std::pair{"height", &text.height}}) {
        std::optional<double> v = fields_.number(node, key, what);
        if (v && *v < 0) fields_.error(node[key], what + ": '" + key + "' must not be negative");
        else if (v) *target = *v;
    }
    if (std::optional<bool> v = fields_.flag(node, "multiline", what)) text.multiline = *v;
    if (std::optional<bool> v = fields_.flag(node, "word_wrap", what)) text.wordWrap = *v;
    if (std::optional<bool> v = fields_.flag(node, "rich", what)) text.rich = *v;
    if (node["outline"].IsDefined()) parseOutline(node["outline"], what + ": text 'outline'", text.format);
    if (node["shadow"].IsDefined()) parseShadow(node["shadow"], what + ": text 'shadow'", text.format);
}

void LayerParser::parseOutline(const YAML::Node& node, const std::string& what, TextFormat& format) {
    if (!fields_.requireMap(node, what)) return;
    fields_.checkKeys(node, {"color", "width"}, what);
    if (std::optional<std::uint32_t> color = fields_.color(node, "color", what)) format.outlineColor = *color;
    if (std::optional<double> width = fields_.number(node, "width", what)) {
        if (*width >= 0 && *width <= kMaxDecoration) format.outlineWidth = *width;
        else fields_.error(node["width"], what + ": 'width' must be from 0 to " + std::to_string(int(kMaxDecoration)));
    }
}

void LayerParser::parseShadow(const YAML::Node& node, const std::string& what, TextFormat& format) {
    if (!fields_.requireMap(node, what)) return;
    fields_.checkKeys(node, {"color", "alpha", "x", "y"}, what);
    if (std::optional<std::uint32_t> color = fields_.color(node, "color", what)) format.shadowColor = *color;
    // A shadow given without an alpha is fully opaque.
    format.shadowAlpha = 1;
    if (std::optional<double> alpha = fields_.number(node, "alpha", what)) {
        if (*alpha >= 0 && *alpha <= 1) format.shadowAlpha = *alpha;
        else fields_.error(node["alpha"], what + ": 'alpha' must be from 0 to 1");
    }
    for (auto [key, target] : {std::pair{"x", &format.shadowX}, std::pair{"y", &format.shadowY}}) {
        std::optional<double> v = fields_.number(node, key, what);
        if (v && std::abs(*v) > kMaxDecoration)
            fields_.error(node[key], what + ": '" + key + "' must be from -" + std::to_string(int(kMaxDecoration)) +
                                         " to " + std::to_string(int(kMaxDecoration)));
        else if (v) *target = *v;
    }
}

std::optional<std::string> LayerParser::readTextFile(const YAML::Node& at, const std::string& path,
                                                     const std::string& what) {
    if (!safeRelativePath(path)) {
        fields_.error(at, what + ": 'text_file' must be a path inside the assets folder, not '" + path + "'");
        return std::nullopt;
    }
    std::ifstream in(assetDir_ + "/" + path, std::ios::binary);
    if (!in) {
        fields_.error(at, what + ": text file '" + path + "' not found");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return toFieldText(buffer.str());
}

void LayerParser::parseShape(const YAML::Node& node, const std::string& what, LayerDef& layer) {
    if (!node.IsSequence()) {
        fields_.error(node, what + ": 'shape' must be a list of fills");
        return;
    }
    struct FigureKind {
        const char* key;
        FillCommand::Kind kind;
        std::size_t numbers;
    };
    static const FigureKind figures[] = {{"rect", FillCommand::Kind::Rect, 4},
                                         {"round_rect", FillCommand::Kind::RoundRect, 5},
                                         {"circle", FillCommand::Kind::Ellipse, 3},
                                         {"ellipse", FillCommand::Kind::Ellipse, 4}};
    for (const YAML::Node& fill : node) {
        std::string fwhat = what + ": fill";
        if (!fields_.requireMap(fill, fwhat)) continue;
        fields_.checkKeys(fill, {"rect", "round_rect", "circle", "ellipse", "color", "alpha"}, fwhat);
        const FigureKind* figure = nullptr;
        int count = 0;
        for (const FigureKind& f : figures)
            if (fill[f.key].IsDefined()) figure = &f, ++count;
        if (count != 1) {
            fields_.error(fill, fwhat + " needs exactly one of 'rect', 'round_rect', 'circle' or 'ellipse'");
            continue;
        }
        YAML::Node list = fill[figure->key];
        std::vector<double> v;
        if (list.IsSequence() && list.size() == figure->numbers)
            for (const YAML::Node& n : list)
                if (std::optional<double> d = fields_.numberValue(n, fwhat + " '" + figure->key + "'")) v.push_back(*d);
        if (v.size() != figure->numbers) {
            fields_.error(list, fwhat + ": '" + figure->key + "' takes a list of " +
                                    std::to_string(figure->numbers) + " numbers");
            continue;
        }
        FillCommand c;
        c.kind = figure->kind;
        if (figure->numbers == 3) {  // circle: centre and radius
            c.x = v[0] - v[2], c.y = v[1] - v[2], c.width = c.height = 2 * v[2];
        } else if (figure->kind == FillCommand::Kind::Ellipse) {  // ellipse: centre and radii
            c.x = v[0] - v[2], c.y = v[1] - v[3], c.width = 2 * v[2], c.height = 2 * v[3];
        } else {
            c.x = v[0], c.y = v[1], c.width = v[2], c.height = v[3];
            if (figure->numbers == 5) c.radius = v[4];
        }
        if (c.width < 0 || c.height < 0) {
            fields_.error(list, fwhat + ": sizes must not be negative");
            continue;
        }
        if (std::optional<std::uint32_t> color = fields_.color(fill, "color", fwhat)) c.color = *color;
        if (std::optional<double> alpha = fields_.number(fill, "alpha", fwhat)) {
            if (*alpha < 0 || *alpha > 1) fields_.error(fill["alpha"], fwhat + ": 'alpha' must be from 0 to 1");
            else c.alpha = *alpha;
        }
        layer.fills.push_back(c);
    }
}

bool LayerParser::parseProperties(const YAML::Node& node, const std::string& what, Keyframe& key) {
    bool ok = true;
    auto number = [&](const char* name, std::optional<double>& target) {
        if (!node[name].IsDefined()) return;
        target = fields_.number(node, name, what);
        if (!target) ok = false;
    };
    number("x", key.x);
    number("y", key.y);
    number("scale_x", key.scaleX);
    number("scale_y", key.scaleY);
    number("rotation", key.rotation);
    number("alpha", key.alpha);
    if (node["scale"].IsDefined()) {
        if (node["scale_x"].IsDefined() || node["scale_y"].IsDefined()) {
            fields_.error(node["scale"], what + ": give either 'scale' or 'scale_x'/'scale_y'");
            ok = false;
        }
        std::optional<double> s = fields_.number(node, "scale", what);
        if (!s) ok = false;
        key.scaleX = key.scaleY = s;
    }
    if (key.alpha && (*key.alpha < 0 || *key.alpha > 1)) {
        fields_.error(node["alpha"], what + ": 'alpha' must be from 0 to 1");
        ok = false;
    }
    if (node["visible"].IsDefined()) {
        key.visible = fields_.flag(node, "visible", what);
        if (!key.visible) ok = false;
    }
    return ok;
}

void LayerParser::parseKeys(const YAML::Node& node, const std::string& what, LayerDef& layer, Timeline& timeline,
                            int index) {
    if (!node.IsSequence()) {
        fields_.error(node, what + ": 'keys' must be a list of keyframes");
        return;
    }
    int lastFrame = 0;
    for (const YAML::Node& k : node) {
        std::string kwhat = what + ": keyframe";
        if (!fields_.requireMap(k, kwhat)) continue;
        fields_.checkKeys(k, {"frame", "x", "y", "scale_x", "scale_y", "scale", "rotation", "alpha", "visible",
                              "child_frame", "tween"},
                          kwhat);
        std::optional<int> frame = fields_.whole(k, "frame", kwhat);
        if (!frame) {
            if (!k["frame"].IsDefined()) fields_.error(k, kwhat + " has no 'frame'");
            continue;
        }
        kwhat = what + ": keyframe " + std::to_string(*frame);
        Keyframe key;
        key.frame = *frame;
        if (!parseProperties(k, kwhat, key)) continue;
        if (std::optional<std::string> tween = fields_.text(k, "tween", kwhat)) {
            std::optional<Easing> easing = easingNamed(*tween);
            if (!easing) {
                fields_.error(k["tween"], kwhat + ": 'tween' must be none, linear, ease_in, ease_out or "
                                                  "ease_in_out, not '" + *tween + "'");
                continue;
            }
            key.easing = *easing;
        }
        if (k["child_frame"].IsDefined()) {
            key.childFrame = fields_.whole(k, "child_frame", kwhat);
            if (!key.childFrame) continue;
            if (layer.kind != LayerDef::Kind::Symbol) {
                fields_.error(k["child_frame"], kwhat + ": 'child_frame' is only for symbol layers");
                continue;
            }
            if (*key.childFrame < 1) {
                fields_.error(k["child_frame"], kwhat + ": 'child_frame' must be 1 or more");
                continue;
            }
            if (*key.childFrame > layer.maxChildFrame) {
                layer.maxChildFrame = *key.childFrame;
                layer.maxChildFrameLine = YamlFields::line(k["child_frame"]);
            }
        }
        if (*frame < 1 || *frame > timeline.totalFrames()) {
            fields_.error(k["frame"], kwhat + " is outside the symbol's frames 1.." +
                                          std::to_string(timeline.totalFrames()));
            continue;
        }
        if (*frame <= lastFrame) {
            fields_.error(k["frame"], kwhat + " must come after frame " + std::to_string(lastFrame));
            continue;
        }
        timeline.addKeyframe(index, key);
        lastFrame = *frame;
    }
}

}  // namespace tnd
