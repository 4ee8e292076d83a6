#pragma once
#include "DevServerProcess.h"

#include <string>

// Runs tools/devserver on loopback for one test: starts it on free ports, waits for its ready line
// (throws with the reason when it does not come within the limit), and stops it on destruction
// (SIGTERM, then SIGKILL after the limit, which fails the test). Control() drives its /_test/ hooks.
class DevServer {
public:
    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int HttpPort() const { return process_.HttpPort(); }
    int GamePort() const { return process_.GamePort(); }
    std::string BaseUrl() const { return process_.BaseUrl(); }
    // Stops the server now; true when it exited in time with status 0, which it does only when
    // it could join every thread it started.
    bool Stop();

    // POSTs a JSON body to /_test/<path> ("game/..." or "web/...") and returns the reply body.
    // Fails the running test when the server does not answer 200.
    std::string Control(const std::string& path, const std::string& jsonBody = "{}") const;

private:
    DevServerProcess process_;
};
