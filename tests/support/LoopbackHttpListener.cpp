/*
 * Accepts loopback connections on a thread of its own, reads one request from each, replies with a
 * fixed status and records what came. The constructor binds the socket before it starts the
 * thread; Serve() then handles one client at a time through Answer(). Requests are shared with the
 * test under mutex_, and arrived_ wakes those waiting for them.
 */
#include "LoopbackHttpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

LoopbackHttpListener::LoopbackHttpListener(int status) : status_(status) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still zero, so the system picks a free one, which getsockname then
    // reads back.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    // Started last, when the socket and port_ are already set.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpListener::~LoopbackHttpListener() {
    stopping_ = true;
    // Joined before the close, so the thread does not use a closed descriptor; an idle thread
    // notices the flag within about 20 ms.
    thread_.join();
    close(listener_);
}

std::string LoopbackHttpListener::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpListener::Request> LoopbackHttpListener::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackHttpListener::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    // The condition is checked before waiting, so requests that arrived earlier count.
    return arrived_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

void LoopbackHttpListener::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0)
            continue;
        int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Answer(client);
        close(client);
    }
}

void LoopbackHttpListener::Answer(int client) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t bodyLength = 0;
    for (;;) {
        pollfd readable{client, POLLIN, 0};
        // A client silent for 2 seconds is dropped: it gets no reply and its request is not
        // recorded.
        if (poll(&readable, 1, 2000) <= 0)
            return;
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        data.append(buffer, static_cast<size_t>(got));
        // One recv may hold part of a request, so the search covers all data so far and stops once
        // the blank line is found.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::string head = data.substr(0, headerEnd);
            for (char& c : head)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            size_t at = head.find("content-length:");
            // The name with its colon is 15 characters long, and stoul skips the space after it.
            // Without this header the body counts as empty.
            if (at != std::string::npos)
                bodyLength = std::stoul(head.substr(at + 15));
        }
        // With the header end at 100 and a body of 20, the request is whole at 124 bytes; the 4 is
        // the blank line's "\r\n\r\n".
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength)
            break;
    }
    Request request;
    size_t lineEnd = data.find("\r\n");
    std::string first = data.substr(0, lineEnd);
    size_t space = first.find(' ');
    request.method = first.substr(0, space);
    // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so this takes 7 - 4 - 1 = 2 characters
    // from 5: "/a".
    request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
    for (size_t at = lineEnd + 2; at < headerEnd;) {
        size_t end = data.find("\r\n", at);
        std::string line = data.substr(at, end - at);
        size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t value = line.find_first_not_of(' ', colon + 1);
        // When a header is repeated, its last value stays.
        request.headers[name] = value == std::string::npos ? "" : line.substr(value);
        at = end + 2;
    }
    request.body = data.substr(headerEnd + 4, bodyLength);
    std::string reply =
        "HTTP/1.1 " + std::to_string(status_) + " Test\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL turns a client that has already gone into an error result instead of a SIGPIPE
    // that would end the test program.
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    {
        // Recorded after the reply is sent, so a client may have its answer before Requests()
        // shows the request; WaitForRequests() covers that gap.
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    arrived_.notify_all();
}
