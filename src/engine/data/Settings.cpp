#include "engine/data/Settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <yaml-cpp/yaml.h>

namespace tnd {

namespace {

bool validHost(const std::string& v) {
    size_t colon = v.find(':');
    std::string host = v.substr(0, colon);
    if (host.empty()) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    if (colon == std::string::npos) return true;
    std::string port = v.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    int number = std::stoi(port);
    return number >= 1 && number <= 65535;
}

bool validAppId(const std::string& v) {
    return v.size() == 24 && std::all_of(v.begin(), v.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool validAdUnit(const std::string& v) {
    if (v.size() < 2 || v[0] != '/') return false;
    return std::all_of(v.begin(), v.end(), [](char c) { return std::isgraph(static_cast<unsigned char>(c)); });
}

bool validText(const std::string& v) {
    return !v.empty() && std::none_of(v.begin(), v.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

// Why a value is wrong for its key, or empty when it is right.
std::string problemWith(const std::string& key, const std::string& v) {
    if (key == "domain" || key == "push_domain" || key == "privacy_host")
        return validHost(v) ? "" : "must be host[:port]";
    if (key == "video_app_id") return validAppId(v) ? "" : "must be 24 hexadecimal digits";
    if (key == "ad_unit_banner" || key == "ad_unit_rectangle")
        return validAdUnit(v) ? "" : "must be a path starting with '/' without spaces";
    return validText(v) ? "" : "must be a non-empty text on one line";
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int lineOf(const YAML::Node& node) { return node.Mark().line + 1; }

}  // namespace

const std::vector<std::string>& Settings::keys() {
    static const std::vector<std::string> all = {"domain",         "push_domain",       "video_app_id",
                                                 "ad_unit_banner", "ad_unit_rectangle", "privacy_host",
                                                 "ad_network_fragment"};
    return all;
}

void Settings::load(const std::string& assetDir, const std::string& dataDir, const std::string& overrideFile,
                    Diagnostics& out) {
    loadFile(assetDir + "/settings.yaml", out);
    if (!dataDir.empty()) {
        std::string user = dataDir + (dataDir.back() == '/' ? "" : "/") + "settings.yaml";
        if (fileExists(user)) loadFile(user, out);
    }
    if (!overrideFile.empty()) loadFile(overrideFile, out);
}

bool Settings::loadFile(const std::string& path, Diagnostics& out) {
    // Read the text first: yaml-cpp leaks its buffer when the stream under it
    // fails (a folder given as the file), and a plain file is all we accept.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open() || !in) {
        out.error(path, 0, "cannot read the settings file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    YAML::Node root;
    try {
        root = YAML::Load(text.str());
    } catch (const YAML::Exception& e) {
        out.error(path, e.mark.line + 1, e.msg);
        return false;
    }
    if (root.IsNull()) return true;  // an empty file overrides nothing
    if (!root.IsMap()) {
        out.error(path, lineOf(root), "settings must be a mapping of key: value");
        return false;
    }
    std::set<std::string> seen;
    for (const auto& entry : root) {
        const YAML::Node& keyNode = entry.first;
        const YAML::Node& valueNode = entry.second;
        int line = lineOf(keyNode);
        if (!keyNode.IsScalar()) {
            out.error(path, line, "a key must be a plain name");
            continue;
        }
        const std::string key = keyNode.Scalar();
        if (std::find(keys().begin(), keys().end(), key) == keys().end()) {
            out.error(path, line, "unknown setting \"" + key + "\"");
            continue;
        }
        if (!seen.insert(key).second) {
            out.error(path, line, "setting \"" + key + "\" given twice");
            continue;
        }
        if (!valueNode.IsScalar()) {
            out.error(path, line, "setting \"" + key + "\" must be a text");
            continue;
        }
        std::string problem = problemWith(key, valueNode.Scalar());
        if (!problem.empty()) {
            out.error(path, lineOf(valueNode), "setting \"" + key + "\" " + problem);
            continue;
        }
        values[key] = valueNode.Scalar();
    }
    return true;
}

const std::string& Settings::get(const std::string& key) const {
    static const std::string none;
    auto it = values.find(key);
    return it == values.end() ? none : it->second;
}

void Settings::set(const std::string& key, const std::string& value) { values[key] = value; }

void checkSettingsData(const std::string& assetDir, Diagnostics& out) {
    std::string path = assetDir + "/settings.yaml";
    Settings settings;
    if (!settings.loadFile(path, out)) return;
    for (const std::string& key : Settings::keys())
        if (settings.get(key).empty()) out.error(path, 0, "setting \"" + key + "\" is missing");
}

}  // namespace tnd
