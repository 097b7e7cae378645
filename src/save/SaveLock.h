#pragma once

#include <string>

namespace tnd {

// The lock file "tnd_lock" in the data folder, holding the process id of
// whoever uses the save data: the game for its whole run, the save export
// and import for theirs. A lock whose process no longer exists (the game
// crashed) is stale and taken over. Released by release() or destruction.
class SaveLock {
public:
    static constexpr const char* kFileName = "tnd_lock";

    // folder ends with '/'.
    explicit SaveLock(std::string folder);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // True when this object holds the lock. False when a live process holds
    // it (holder() is its id) or the file cannot be made (error() says why).
    bool acquire();
    void release();

    bool held() const { return held_; }
    int holder() const { return holder_; }
    const std::string& error() const { return error_; }

private:
    // The process id in the lock file, 0 when there is none to read.
    int readHolder() const;

    std::string path_;
    bool held_ = false;
    int holder_ = 0;
    std::string error_;
};

}  // namespace tnd
