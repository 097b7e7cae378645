#pragma once

#include <string>
#include <vector>

namespace tnd {

// The game's own files, which a screenshot must never replace: in the data
// folder everything named tnd_* (the save copies, stores, lock, backups),
// settings.yaml, browser.log and the share stand-in's native.log, tweet.png
// and tweet.txt, the ad stand-in's adx.log; elsewhere the settings files the run reads.
// A path is compared after links are followed, so a link to a save copy is
// refused too.
class OwnFiles {
public:
    OwnFiles(std::string dataDir, std::vector<std::string> settingsFiles);

    // Why a screenshot must not be written to `path` (one of our files, a
    // folder, or a folder that does not exist), or empty when it may.
    std::string screenshotRefusal(const std::string& path) const;

private:
    bool isOwn(const std::string& canonicalPath) const;

    std::string dataDir_;
    std::vector<std::string> settingsFiles_;
};

}  // namespace tnd
