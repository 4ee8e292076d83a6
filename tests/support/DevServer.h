#pragma once
#include <string>
#include <sys/types.h>
#include <unistd.h>

// Runs tools/devserver on loopback for one test: starts it on free ports, waits for its
// ready line, and stops it on destruction (SIGTERM, then SIGKILL after WaitLimit, which
// fails the test). Control() drives its /_test/ hooks.
class DevServer {
public:
    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int HttpPort() const { return httpPort_; }
    int GamePort() const { return gamePort_; }
    std::string BaseUrl() const;
    // Stops the server now; true when it exited in time with status 0, which it does only when
    // it could join every thread it started.
    bool Stop();

    // POSTs a JSON body to /_test/<path> ("game/..." or "web/...") and returns the reply body.
    // Fails the running test when the server does not answer 200.
    std::string Control(const std::string& path, const std::string& jsonBody = "{}") const;

private:
    pid_t owner_ = getpid();
    pid_t pid_ = -1;
    int httpPort_ = 0;
    int gamePort_ = 0;
};
