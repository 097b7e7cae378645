#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace tnd {

// One argument of a native call: a text, bytes or a whole number.
using NativeArg = std::variant<std::string, std::vector<uint8_t>, int32_t>;

// A native extension bridge: calls into the device's own code by function
// name, each answering a text, and the status notifications the native side
// sends back (a code and a level). A call that fails throws
// std::runtime_error with the native side's message.
class NativeExtension {
public:
    using StatusHandler = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~NativeExtension() = default;

    virtual std::string call(const std::string& function, const std::vector<NativeArg>& args) = 0;

    // One listener; a new one replaces the old.
    void onStatus(StatusHandler handler) { status_ = std::move(handler); }
    // What the native side does when it sends a status notification.
    void raiseStatus(const std::string& code, const std::string& level) {
        if (status_) status_(code, level);
    }

private:
    StatusHandler status_;
};

}  // namespace tnd
