#pragma once
#include <future>
#include <thread>
#include <utility>

// Runs `body` on a thread of its own and hands its result over through the returned future.
// Unlike the future of std::async, dropping this one never waits for the thread: a replaced
// or cancelled request must not stall the frame. `body` must own everything it touches.
template <typename Body> auto RunDetached(Body body) -> std::future<decltype(body())> {
    using Result = decltype(body());
    std::promise<Result> promise;
    std::future<Result> future = promise.get_future();
    std::thread([promise = std::move(promise), body = std::move(body)]() mutable {
        promise.set_value(body());
    }).detach();
    return future;
}
