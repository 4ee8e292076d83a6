#pragma once
#include "app/ScreenshotJob.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// Writes screenshots one after another on a thread of its own, so that encoding never holds up
// a frame. The thread belongs to the writer: destroying it writes every screenshot asked for so
// far, then joins the thread. Each file appears whole under its final name, or not at all.
class ScreenshotWriter {
public:
    ScreenshotWriter() = default;
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Main thread only.
    void Save(std::unique_ptr<ScreenshotJob> job);

private:
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::unique_ptr<ScreenshotJob>> jobs_;
    // Started by the first Save; declared last so that it ends before the queue goes.
    std::jthread thread_;
};
