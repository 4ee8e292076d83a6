/*
 * Starts a Python server as a child process, learns its ports from the first line it prints, and
 * later sends it control requests and stops it. The constructor forks, reads that line through a
 * pipe under a deadline and stores pid_ only once the line has been parsed, so a positive pid_
 * means the server came up. Control() builds its URL from the port found there, and Stop() clears
 * pid_ so that the process is signalled and reaped once.
 */
#include "DevServerProcess.h"

#include "ChildProcess.h"

#include <curl/curl.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

namespace {

constexpr const char* Name = "the development server";

std::string Script() {
    const char* dir = std::getenv("TALVRIN_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/tools/devserver";
}

// In the server's process: its standard output is the pipe the ready line comes through.
[[noreturn]] void RunServer(pid_t parent, int writeEnd, char* const argv[]) {
    ChildProcess::EndWithParent(parent);
    // The copy made by dup2 lacks the close-on-exec flag, so standard output survives execvp while
    // the pipe's own descriptors close.
    dup2(writeEnd, STDOUT_FILENO);
    execvp(argv[0], argv);
    // Reached only when execvp fails; _exit skips the exit handlers and unflushed buffers copied
    // from the parent.
    _exit(127);
}

// Both ports must lie in 1 to 65535: "ready http=8080 game=7171" passes, "ready http=0 game=7171"
// does not, though it has already written to the outputs.
bool ReadPorts(const std::string& line, int* http, int* game) {
    return std::sscanf(line.c_str(), "ready http=%d game=%d", http, game) == 2 && *http > 0 &&
           *http <= 65535 && *game > 0 && *game <= 65535;
}

std::string WhyNotReady(ChildProcess::LineEnd end, std::chrono::milliseconds limit, const std::string& line) {
    const std::string printed = " (it printed \"" + line + "\")";
    switch (end) {
    case ChildProcess::LineEnd::Late:
        return std::string(Name) + " printed no ready line within " + ChildProcess::Seconds(limit) + printed +
               "; stopped it";
    case ChildProcess::LineEnd::Closed:
        return std::string(Name) + " ended before its ready line" + printed;
    // Also takes a whole line that ReadPorts refused.
    default:
        return std::string(Name) + "'s first line is not its ready line" + printed + "; stopped it";
    }
}

size_t AppendToString(char* data, size_t size, size_t count, void* out) {
    // libcurl takes a result other than the full byte count as a write error and aborts the
    // transfer.
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

} // namespace

DevServerProcess::DevServerProcess(std::chrono::milliseconds startLimit) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error_ = std::string(Name) + " did not start: pipe: " + std::strerror(errno);
        return;
    }
    // Taken before the fork, so the time to launch Python counts against the limit too.
    const auto deadline = ChildProcess::Clock::now() + startLimit;
    std::string script = Script();
    char python[] = "python3", httpPort[] = "--http-port", gamePort[] = "--game-port", any[] = "0";
    char* const argv[] = {python, script.data(), httpPort, any, gamePort, any, nullptr};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        RunServer(parent, out[1], argv);
    // While the parent held this end open, a server that died early would not show as end of file
    // on the pipe.
    close(out[1]);
    if (pid < 0) {
        error_ = std::string(Name) + " did not start: fork: " + std::strerror(errno);
        close(out[0]);
        return;
    }
    std::string line;
    const ChildProcess::LineEnd end = ChildProcess::ReadLine(out[0], deadline, LineBound, &line);
    close(out[0]);
    if (end == ChildProcess::LineEnd::Whole && ReadPorts(line, &httpPort_, &gamePort_)) {
        pid_ = pid;
        return;
    }
    error_ = WhyNotReady(end, startLimit, line);
    // ReadPorts may have filled in ports before refusing the line.
    httpPort_ = gamePort_ = 0;
    ChildProcess::Kill(pid);
}

DevServerProcess::~DevServerProcess() {
    Stop();
}

std::string DevServerProcess::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(httpPort_);
}

DevServerProcess::Ending DevServerProcess::Stop(std::chrono::milliseconds limit) {
    if (pid_ <= 0 || getpid() != owner_)
        return Ending::NotRunning;
    // Cleared before the wait, so a later Stop() cannot signal a process id that the system has
    // since given to another process.
    const pid_t pid = std::exchange(pid_, -1);
    kill(pid, SIGTERM);
    const auto deadline = ChildProcess::Clock::now() + limit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs; other results end the loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (ChildProcess::Clock::now() > deadline) {
            ChildProcess::Kill(pid);
            return Ending::KilledLate;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Death by a signal, SIGTERM included, counts as WithFailure, since WIFEXITED is then false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::Cleanly : Ending::WithFailure;
}

DevServerProcess::Reply DevServerProcess::Control(const std::string& path,
                                                  const std::string& jsonBody) const {
    Reply reply;
    CURL* curl = curl_easy_init();
    if (!curl)
        return reply;
    const std::string url = BaseUrl() + "/_test/" + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Makes the request a POST; libcurl keeps only the pointer, so jsonBody must live until the
    // transfer is over.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, jsonBody.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToString);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(Limit.count()));
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    reply.sent = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}
