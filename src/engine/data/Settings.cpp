#include "engine/data/Settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include <yaml-cpp/yaml.h>

#include "engine/data/Log.h"
#include "engine/data/RegularFile.h"

namespace tnd {

namespace {

// Bounds on values: a host name has at most 253 characters (the longest a
// name lookup accepts), every other value at most kMaxValueChars.
constexpr size_t kMaxHostChars = 253;
constexpr size_t kMaxLabelChars = 63;
constexpr size_t kMaxValueChars = 256;
// A file that is not a settings file at all gets a few lines, not thousands.
constexpr size_t kMaxProblemsPerFile = 20;
// How much of an unknown key a message repeats.
constexpr size_t kMaxQuotedKeyChars = 40;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Dot-separated labels of letters, digits and inner hyphens (an IPv4 address
// is such a name too), each 1..63 characters, 253 in all.
bool validHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostChars) return false;
    size_t start = 0;
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        if (dot == std::string_view::npos) dot = host.size();
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > kMaxLabelChars) return false;
        if (label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return isAlnum(c) || c == '-'; })) return false;
        start = dot + 1;
    }
    return true;
}

// host or host:port, the port 1..65535 without a sign or leading zeros.
bool validHost(std::string_view v) {
    const size_t colon = v.find(':');
    if (!validHostName(v.substr(0, colon))) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = v.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port[0] == '0') return false;
    if (!std::all_of(port.begin(), port.end(), isDigit)) return false;
    int number = 0;
    for (char c : port) number = number * 10 + (c - '0');
    return number <= 65535;
}

bool validAppId(const std::string& v) {
    return v.size() == 24 && std::all_of(v.begin(), v.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool validAdUnit(const std::string& v) {
    if (v.size() < 2 || v.size() > kMaxValueChars || v[0] != '/') return false;
    return std::all_of(v.begin(), v.end(), [](char c) { return std::isgraph(static_cast<unsigned char>(c)); });
}

bool validText(const std::string& v) {
    if (v.empty() || v.size() > kMaxValueChars) return false;
    return std::none_of(v.begin(), v.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

// Whole seconds of the desktop advertisement video: 1 to 600.
bool validSeconds(const std::string& v) {
    if (v.empty() || v.size() > 3) return false;
    if (!std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) return false;
    const int seconds = std::stoi(v);
    return seconds >= 1 && seconds <= 600;
}

// An http or https address with a host, without spaces or control characters.
bool validAddress(const std::string& v) {
    size_t rest = v.starts_with("http://") ? 7 : v.starts_with("https://") ? 8 : 0;
    if (rest == 0 || v.size() > kMaxValueChars || rest >= v.size() || v[rest] == '/') return false;
    return std::all_of(v.begin(), v.end(), [](char c) { return std::isgraph(static_cast<unsigned char>(c)); });
}

// Why a value is wrong for its key, or empty when it is right.
std::string problemWith(const std::string& key, const std::string& v) {
    if (key == "domain" || key == "push_domain" || key == "privacy_host")
        return validHost(v) ? "" : "must be host[:port], a host name of at most 253 characters";
    if (key == "video_app_id") return validAppId(v) ? "" : "must be 24 hexadecimal digits";
    if (key == "video_length_sec") return validSeconds(v) ? "" : "must be whole seconds from 1 to 600";
    if (key == "video_ready") return v == "true" || v == "false" ? "" : "must be true or false";
    if (key == "video_store_url") return validAddress(v) ? "" : "must be an http or https address, at most 256 characters";
    if (key == "ad_unit_banner" || key == "ad_unit_rectangle")
        return validAdUnit(v) ? "" : "must be a path starting with '/' without spaces, at most 256 characters";
    return validText(v) ? "" : "must be a non-empty text on one line, at most 256 characters";
}

// A key as a message may repeat it: shortened, its control characters escaped.
std::string quoted(const std::string& key) {
    if (key.size() <= kMaxQuotedKeyChars) return "\"" + escapeControls(key) + "\"";
    return "\"" + escapeControls(key.substr(0, kMaxQuotedKeyChars)) + "\"...";
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int lineOf(const YAML::Node& node) { return node.Mark().line + 1; }

}  // namespace

int Settings::videoLengthSec() const {
    const std::string& v = get("video_length_sec");
    return validSeconds(v) ? std::stoi(v) : 15;
}

const std::vector<std::string>& Settings::keys() {
    static const std::vector<std::string> all = {"domain",         "push_domain",       "video_app_id",
                                                 "ad_unit_banner", "ad_unit_rectangle", "privacy_host",
                                                 "ad_network_fragment", "video_length_sec", "video_ready",
                                                 "video_store_url"};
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
    TextResult read = readRegularFile(path);
    if (!read.ok()) {
        std::string why = read.status.message;
        if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
        out.error(path, 0, "cannot read the settings file: " + why);
        return false;
    }
    return loadText(read.text, path, out);
}

bool Settings::loadText(const std::string& text, const std::string& path, Diagnostics& out) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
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
    const size_t problemsBefore = out.items.size();
    for (const auto& entry : root) {
        const YAML::Node& keyNode = entry.first;
        const YAML::Node& valueNode = entry.second;
        int line = lineOf(keyNode);
        if (out.items.size() - problemsBefore >= kMaxProblemsPerFile) {
            out.error(path, line, "more than " + std::to_string(kMaxProblemsPerFile) + " problems: the rest is not checked");
            break;
        }
        if (!keyNode.IsScalar()) {
            out.error(path, line, "a key must be a plain name");
            continue;
        }
        const std::string key = keyNode.Scalar();
        if (std::find(keys().begin(), keys().end(), key) == keys().end()) {
            out.error(path, line, "unknown setting " + quoted(key));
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
