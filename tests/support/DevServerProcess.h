#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// tools/devserver (under TALVRIN_SOURCE_DIR, as the test suite and scripts/bench set it) on free
// loopback ports, for a test program or a benchmark; needs no test framework. It ends with the
// thread that started it, however that ends (start it from one that outlives it), and is stopped
// and waited for on destruction.
class DevServerProcess {
public:
    // How long the server may take to print its ready line, to stop, and to answer a request: a
    // loaded machine holds Python back a few seconds at most; one that takes longer has stalled.
    static constexpr std::chrono::seconds Limit{60};
    // The longest first line read: the ready line is far shorter.
    static constexpr std::size_t LineBound = 256;

    enum class Ending { NotRunning, Cleanly, WithFailure, KilledLate };

    struct Reply {
        bool sent = false;
        long status = 0;
        std::string body;

        bool Answered() const { return sent && status == 200; }
    };

    // Starts the server and returns once it has printed "ready http=<port> game=<port>". When it
    // ends first, prints another line or has not printed the whole line within the limit, it is
    // killed and waited for, and Error() says why, with what it printed.
    explicit DevServerProcess(std::chrono::milliseconds startLimit = Limit);
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    bool Ready() const { return pid_ > 0; }
    const std::string& Error() const { return error_; }
    int HttpPort() const { return httpPort_; }
    int GamePort() const { return gamePort_; }
    std::string BaseUrl() const;

    // Asks the server to stop (SIGTERM), kills it when it has not within the limit, and waits for
    // it. Cleanly when it exited with status 0, which it does only when it could join every thread
    // it started. Only the process that started it stops it: a forked child (a death test) leaves
    // it to its parent.
    Ending Stop(std::chrono::milliseconds limit = Limit);

    // POSTs a JSON body to /_test/<path> ("game/..." or "web/...").
    Reply Control(const std::string& path, const std::string& jsonBody) const;

private:
    pid_t owner_ = getpid();
    pid_t pid_ = -1;
    int httpPort_ = 0;
    int gamePort_ = 0;
    std::string error_;
};
