#pragma once

#include <string>
#include <vector>

#include "reward/NativeExtension.h"

namespace tnd {

class AdBoxes;

// The ad extension's native side on desktop for the iOS and Android
// profiles, where no device ad system exists: every call is logged with its
// arguments ("startRectan 20 230 600") and kept in calls(), appended to
// `adx.log` in the data folder when there is one, and answers an empty text.
// The banner and rectangle calls show the same placeholder boxes as the
// desktop profile.
class DesktopAdExtension : public NativeExtension {
public:
    DesktopAdExtension(AdBoxes& boxes, std::string dataFolder) : boxes_(boxes), folder_(std::move(dataFolder)) {}

    std::string call(const std::string& function, const std::vector<NativeArg>& args) override;

    const std::vector<std::string>& calls() const { return calls_; }

private:
    void show(const std::string& function, const std::vector<NativeArg>& args);

    AdBoxes& boxes_;
    std::string folder_;
    std::vector<std::string> calls_;
};

}  // namespace tnd
