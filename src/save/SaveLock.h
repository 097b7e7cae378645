#pragma once

#include <string>

namespace tnd {

// The lock of a data folder: an exclusive flock on the file "tnd_lock" in
// it, held by whoever uses the save data (the game for its whole run, a
// save import for its own). The kernel releases it when the descriptor
// closes, also when the holder dies, so a crashed game leaves no stale lock
// and a reused process id keeps none; two games started at the same moment
// cannot both take it. The file carries the holder's process id, for the
// message "the game is already running (process N)", and is never deleted
// (a new file under the old name would be a second lock).
class SaveLock {
public:
    static constexpr const char* kFileName = "tnd_lock";

    // folder ends with '/'.
    explicit SaveLock(std::string folder);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // True when this object holds the lock. False when another holds it
    // (holder() is its id when it could be read) or the file cannot be made
    // or locked (error() says why).
    bool acquire();
    void release();

    bool held() const { return held_; }
    int holder() const { return holder_; }
    const std::string& error() const { return error_; }

    // Who holds the lock of folder, creating and changing nothing (for
    // commands that only read): 0 nobody, -1 somebody whose id cannot be
    // read, else the holder's process id.
    static int holderOf(const std::string& folder);

private:
    std::string path_;
    int fd_ = -1;
    bool held_ = false;
    int holder_ = 0;
    std::string error_;
};

}  // namespace tnd
