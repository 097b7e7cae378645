#include "engine/art/YamlFields.h"

#include <cmath>
#include <set>

namespace tnd {

int YamlFields::line(const YAML::Node& node, int fallback) {
    if (!node.IsDefined()) return fallback;
    int l = node.Mark().line;
    return l < 0 ? fallback : l + 1;
}

void YamlFields::error(const YAML::Node& at, const std::string& message) {
    out_.error(file_, line(at), message);
}

void YamlFields::error(int line, const std::string& message) {
    out_.error(file_, line, message);
}

bool YamlFields::requireMap(const YAML::Node& node, const std::string& what) {
    if (node.IsMap()) return true;
    error(node, what + " must be a mapping of keys to values");
    return false;
}

void YamlFields::checkKeys(const YAML::Node& map, std::initializer_list<const char*> allowed,
                           const std::string& what) {
    std::set<std::string> seen;
    for (const auto& entry : map) {
        const std::string key = entry.first.Scalar();
        int at = line(entry.first, line(map));
        if (!seen.insert(key).second) {
            error(at, what + ": key '" + key + "' appears twice");
            continue;
        }
        bool known = false;
        for (const char* a : allowed)
            if (key == a) known = true;
        if (!known) out_.warning(file_, at, what + ": unknown key '" + key + "'");
    }
}

std::optional<std::string> YamlFields::scalar(const YAML::Node& node, const std::string& what) {
    if (node.IsScalar()) return node.Scalar();
    error(node, what + " must be a single value");
    return std::nullopt;
}

std::optional<double> YamlFields::numberValue(const YAML::Node& node, const std::string& what) {
    double v = 0;
    if (!node.IsScalar() || !YAML::convert<double>::decode(node, v) || !std::isfinite(v)) {
        error(node, what + " must be a number");
        return std::nullopt;
    }
    return v;
}

std::optional<int> YamlFields::wholeValue(const YAML::Node& node, const std::string& what) {
    int v = 0;
    if (!node.IsScalar() || !YAML::convert<int>::decode(node, v)) {
        error(node, what + " must be a whole number");
        return std::nullopt;
    }
    return v;
}

std::optional<double> YamlFields::number(const YAML::Node& map, const char* key, const std::string& what) {
    YAML::Node n = map[key];
    if (!n.IsDefined()) return std::nullopt;
    return numberValue(n, what + ": '" + key + "'");
}

std::optional<int> YamlFields::whole(const YAML::Node& map, const char* key, const std::string& what) {
    YAML::Node n = map[key];
    if (!n.IsDefined()) return std::nullopt;
    return wholeValue(n, what + ": '" + key + "'");
}

std::optional<bool> YamlFields::flag(const YAML::Node& map, const char* key, const std::string& what) {
    YAML::Node n = map[key];
    if (!n.IsDefined()) return std::nullopt;
    bool v = false;
    if (!n.IsScalar() || !YAML::convert<bool>::decode(n, v)) {
        error(n, what + ": '" + key + "' must be true or false");
        return std::nullopt;
    }
    return v;
}

std::optional<std::string> YamlFields::text(const YAML::Node& map, const char* key, const std::string& what) {
    YAML::Node n = map[key];
    if (!n.IsDefined()) return std::nullopt;
    return scalar(n, what + ": '" + key + "'");
}

std::optional<std::uint32_t> YamlFields::color(const YAML::Node& map, const char* key, const std::string& what) {
    std::optional<std::string> s = text(map, key, what);
    if (!s) return std::nullopt;
    bool ok = s->size() == 7 && (*s)[0] == '#';
    std::uint32_t v = 0;
    for (std::size_t i = 1; ok && i < s->size(); ++i) {
        char c = (*s)[i];
        int digit = c >= '0' && c <= '9' ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                  : -1;
        ok = digit >= 0;
        v = v * 16 + static_cast<std::uint32_t>(digit);
    }
    if (!ok) {
        error(map[key], what + ": '" + key + "' must be a colour \"#RRGGBB\", not '" + *s + "'");
        return std::nullopt;
    }
    return v;
}

}  // namespace tnd
