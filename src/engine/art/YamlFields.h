#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include <yaml-cpp/yaml.h>

#include "engine/data/Diagnostics.h"

namespace tnd {

// Reads typed values out of YAML mappings for one file, reporting every
// problem with the file's name and the value's line: wrong types are errors,
// unknown and repeated keys are checked by checkKeys. Never throws.
class YamlFields {
public:
    YamlFields(std::string file, Diagnostics& out) : file_(std::move(file)), out_(out) {}

    const std::string& file() const { return file_; }
    Diagnostics& out() { return out_; }

    // 1-based line of a node; `fallback` when the node carries no mark.
    static int line(const YAML::Node& node, int fallback = 0);

    void error(const YAML::Node& at, const std::string& message);
    void error(int line, const std::string& message);

    // False (and an error) when the node is not a mapping.
    bool requireMap(const YAML::Node& node, const std::string& what);
    // Warns about keys outside `allowed`; repeated keys are errors.
    void checkKeys(const YAML::Node& map, std::initializer_list<const char*> allowed, const std::string& what);

    // Each returns nothing when the key is absent, and nothing plus an error
    // when it is present with the wrong type. `what` names the owner in messages.
    std::optional<double> number(const YAML::Node& map, const char* key, const std::string& what);
    std::optional<int> whole(const YAML::Node& map, const char* key, const std::string& what);
    std::optional<bool> flag(const YAML::Node& map, const char* key, const std::string& what);
    std::optional<std::string> text(const YAML::Node& map, const char* key, const std::string& what);
    // "#RRGGBB" as 0xRRGGBB.
    std::optional<std::uint32_t> color(const YAML::Node& map, const char* key, const std::string& what);

    // A scalar as a string; nothing plus an error when it is not a scalar.
    std::optional<std::string> scalar(const YAML::Node& node, const std::string& what);
    std::optional<int> wholeValue(const YAML::Node& node, const std::string& what);
    std::optional<double> numberValue(const YAML::Node& node, const std::string& what);

private:
    std::string file_;
    Diagnostics& out_;
};

}  // namespace tnd
