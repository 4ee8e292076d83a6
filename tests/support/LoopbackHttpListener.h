#pragma once
#include "WaitUntil.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on a free loopback port, on a thread of its own: it records every
// request it receives and answers each with the status it was given and an empty body.
class LoopbackHttpListener {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
    };

    explicit LoopbackHttpListener(int status = 200);
    ~LoopbackHttpListener();
    LoopbackHttpListener(const LoopbackHttpListener&) = delete;
    LoopbackHttpListener& operator=(const LoopbackHttpListener&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const;
    std::vector<Request> Requests() const;
    // Waits (bounded) until at least count requests have arrived; false on time-out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = WaitLimit) const;

private:
    void Serve();
    void Answer(int client);

    int status_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<Request> requests_;
    std::thread thread_;
};
