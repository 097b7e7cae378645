#pragma once

#include <string>

namespace tnd {

// Opens an address in the user's web browser. Only http and https addresses
// are accepted; failures to start the browser are ignored (the feature is
// simply missing).
class Browser {
public:
    virtual ~Browser() = default;

    // Returns false when the address was refused (not http or https, empty
    // host, spaces or control characters), true when it was handed on.
    virtual bool open(const std::string& url) = 0;

    // The check open() applies.
    static bool acceptable(const std::string& url);
};

}  // namespace tnd
