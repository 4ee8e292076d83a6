/*
 * Save queues jobs under the mutex and Run, on the worker thread, takes them out oldest first.
 */
#include "app/ScreenshotWriter.h"

#include <utility>

void ScreenshotWriter::Save(std::unique_ptr<ScreenshotJob> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    if (!thread_.joinable())
        thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    wake_.notify_one();
}

void ScreenshotWriter::Run(std::stop_token stop) {
    for (;;) {
        std::unique_ptr<ScreenshotJob> job;
        {
            std::unique_lock lock(mutex_);
            // A stop request ends the thread only once the queue is empty.
            if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); }))
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs after the lock is released, so Save can queue another job while this one is encoded
        // and written.
        SaveScreenshotPng(std::move(job));
    }
}
