#pragma once

#include "engine/display/PendingPixels.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tnd {

// Reads pictures on a few worker threads, so that building a scene does not
// wait for the pixels of pictures it does not show yet (the gold-time sky, the
// blur, popups, the tree's later stages), and those it shows are decoded side
// by side. A request answers at once with PendingPixels that wait for their
// job only when first used. The workers start with the first request; work
// still queued when the decoder goes is done first, so nothing waits forever.
class PictureDecoder {
public:
    // Makes the pixels on a worker; false with a reason.
    using Read = std::function<bool(std::vector<uint8_t>& rgba, std::string& error)>;
    // Makes them on the thread that uses them when the read fails, told why.
    using Fallback = std::function<std::vector<uint8_t>(const std::string& why)>;

    explicit PictureDecoder(int workers = defaultWorkers());
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    std::unique_ptr<PendingPixels> decode(Read read, Fallback fallback);

    // Half the cores, 1 to 4: the game's own thread keeps running beside them.
    static int defaultWorkers();

private:
    struct Job;
    class Pixels;

    void work();

    int workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tnd
