#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What one transfer sends.
struct WebRequest {
    std::string url{};
    // Whole header lines, such as "Content-Type: application/json".
    std::vector<std::string> headers{};
    // Sent as a POST when present, else the request is a GET.
    std::optional<std::string> postBody{};
    // A longer reply body fails the transfer as a transport failure.
    size_t maxBytes = 0;
    // Applies the caller's own rules to the fresh libcurl handle (user agent, time-outs, which
    // addresses are allowed). False refuses the request before anything is sent.
    bool (*setup)(void* curl, const std::string& url) = nullptr;
    // Redirects are followed here, not by libcurl, so that every target passes `setup` before
    // any connection to it; one more than this many ends the transfer as a transport failure.
    // 0 hands a redirect back as the reply. A redirect to another origin drops the
    // Authorization header; 301, 302 and 303 turn a POST into a GET.
    int maxRedirects = 0;
    // Bounds the whole transfer, redirects included: each hop gets only what is left of it, and
    // running out ends the transfer as a transport failure. Zero for no bound.
    std::chrono::milliseconds timeout{0};
};

struct WebReply {
    // False for a refused request or redirect, a failed connection or TLS handshake, a time-out,
    // too many redirects or a body over the limit.
    bool transportOk = false;
    // The HTTP status of the last reply; 0 when none came.
    long status = 0;
    std::string body;
    // Why the transport failed, in libcurl's words; empty when it did not.
    std::string failure;
};

struct WebProgress {
    int64_t received = 0;
    // -1 while the size is unknown.
    int64_t expected = -1;
};

// The web transfers of one owner, driven from the owner's frame through libcurl's multi
// interface: no thread of ours runs them, so none can outlive the owner or the program. Poll
// never waits; Abort and the destructor end a transfer at once and its callback never runs.
// Everything happens on the owner's thread. The owner goes before curl_global_cleanup.
class WebTransfers {
public:
    using Id = uint64_t;
    using Done = std::function<void(WebReply)>;

    WebTransfers();
    ~WebTransfers();
    WebTransfers(const WebTransfers&) = delete;
    WebTransfers& operator=(const WebTransfers&) = delete;

    // Starts a transfer and answers its id (never 0). `done` runs once, from a later Poll, unless
    // the transfer is aborted first; a refused request also ends there, as a transport failure.
    Id Start(WebRequest request, Done done);
    // Ends a running transfer; an unknown or finished id changes nothing.
    void Abort(Id id);
    // Moves every transfer on as far as it can without waiting, then runs the callbacks of those
    // that ended, in the order they ended. A callback may start and abort transfers.
    void Poll();
    bool IsRunning(Id id) const;
    // Bytes of the reply body so far; zero for an unknown id.
    WebProgress Progress(Id id) const;

private:
    struct Transfer;

    // Made by the first Start.
    void* multi_ = nullptr;
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
    Id nextId_ = 1;
};
