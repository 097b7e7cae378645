#include "engine/render/PictureDecoder.h"

#include <algorithm>

namespace tnd {

// One picture's work, shared by the queue and the pixels that wait for it.
struct PictureDecoder::Job {
    Read read;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ok = false;
    std::vector<uint8_t> rgba;
    std::string error;
};

class PictureDecoder::Pixels : public PendingPixels {
public:
    Pixels(std::shared_ptr<Job> job, Fallback fallback) : job_(std::move(job)), fallback_(std::move(fallback)) {}

    bool ready() const override {
        std::lock_guard<std::mutex> lock(job_->mutex);
        return job_->done;
    }

    std::vector<uint8_t> take() override {
        std::unique_lock<std::mutex> lock(job_->mutex);
        job_->finished.wait(lock, [this] { return job_->done; });
        if (job_->ok) return std::move(job_->rgba);
        const std::string why = job_->error;
        lock.unlock();
        return fallback_(why);
    }

private:
    std::shared_ptr<Job> job_;
    Fallback fallback_;
};

PictureDecoder::PictureDecoder(int workers) : workers_(std::max(1, workers)) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

int PictureDecoder::defaultWorkers() {
    return std::clamp(int(std::thread::hardware_concurrency() / 2), 1, 4);
}

std::unique_ptr<PendingPixels> PictureDecoder::decode(Read read, Fallback fallback) {
    auto job = std::make_shared<Job>();
    job->read = std::move(read);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        if (int(threads_.size()) < workers_) threads_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return std::make_unique<Pixels>(std::move(job), std::move(fallback));
}

void PictureDecoder::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and every job done
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        std::vector<uint8_t> rgba;
        std::string error;
        const bool ok = job->read(rgba, error);
        job->read = nullptr;
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            job->ok = ok;
            job->rgba = std::move(rgba);
            job->error = std::move(error);
            job->done = true;
        }
        job->finished.notify_all();
    }
}

}  // namespace tnd
