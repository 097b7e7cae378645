#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/Diagnostics.h"

namespace tnd {

// The game's settings: hosts, ids and ad-unit paths. Defaults come from
// assets/settings.yaml; a user file "settings.yaml" in the data folder and
// then a file given with --settings override any subset of the keys. Every
// key must be known and every value a text of the right form; problems are
// reported with file and line, and a bad value keeps the earlier one.
// Files are read only when they are plain files of at most 16 MB; hosts are
// host[:port] with a host name of at most 253 characters, other values at
// most 256 characters on one line.
class Settings {
public:
    // The keys, in the order of the defaults file.
    static const std::vector<std::string>& keys();

    // Defaults from assetDir/settings.yaml, then the user file in dataDir
    // (skipped when dataDir is empty or the file is missing), then
    // overrideFile (when not empty; a missing one is an error).
    void load(const std::string& assetDir, const std::string& dataDir, const std::string& overrideFile,
              Diagnostics& out);
    // Reads one YAML file over the current values. False when it could not
    // be read or parsed at all.
    bool loadFile(const std::string& path, Diagnostics& out);
    // The same for text already read; `path` names it in the problems.
    bool loadText(const std::string& text, const std::string& path, Diagnostics& out);

    // The value of a key; empty for a key that has no value.
    const std::string& get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);

    const std::string& domain() const { return get("domain"); }
    const std::string& pushDomain() const { return get("push_domain"); }
    const std::string& videoAppId() const { return get("video_app_id"); }
    const std::string& adUnitBanner() const { return get("ad_unit_banner"); }
    const std::string& adUnitRectangle() const { return get("ad_unit_rectangle"); }
    const std::string& privacyHost() const { return get("privacy_host"); }
    const std::string& adNetworkFragment() const { return get("ad_network_fragment"); }
    // The desktop advertisement video: its length, whether one is ready, and
    // the store page its call-to-action opens.
    int videoLengthSec() const;
    bool videoReady() const { return get("video_ready") != "false"; }
    const std::string& videoStoreUrl() const { return get("video_store_url"); }

private:
    std::map<std::string, std::string> values;
};

// The data check of the settings: assetDir/settings.yaml must be readable,
// hold every key once with a valid value and nothing else.
void checkSettingsData(const std::string& assetDir, Diagnostics& out);

}  // namespace tnd
