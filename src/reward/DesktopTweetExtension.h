#pragma once

#include <string>
#include <vector>

#include "reward/NativeExtension.h"

namespace tnd {

// The share extension's native side on desktop, where the device has none.
// Every call answers an empty text and is logged, and appended to
// `native.log` in the data folder as the function name and the number of
// the call's arguments, the name included. A "tweet" call (as the Android profile makes it: message, PNG
// bytes, width, height, "png") writes the picture to `tweet.png` and the
// message to `tweet.txt` in the data folder, in place of a share sheet.
// Without a data folder nothing is written.
class DesktopTweetExtension : public NativeExtension {
public:
    explicit DesktopTweetExtension(std::string dataFolder) : folder_(std::move(dataFolder)) {}

    std::string call(const std::string& function, const std::vector<NativeArg>& args) override;

private:
    void writeShare(const std::vector<NativeArg>& args);
    void append(const std::string& name, const std::string& line);
    void write(const std::string& name, const std::string& bytes);

    std::string folder_;
};

}  // namespace tnd
