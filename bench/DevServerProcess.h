/*
 * Runs a Python script as a child process and talks to it over HTTP on 127.0.0.1. The constructor
 * blocks until the child prints a line with its two port numbers or closes its output, and keeps
 * the process id, the ports and the outcome. Control builds its address from the port read there,
 * so a caller checks Ready first. The destructor stops the child by the same process id, which is
 * why copying is deleted: two objects would stop one process.
 */
#pragma once
#include <curl/curl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The development server (tools/devserver under TALVRIN_SOURCE_DIR, as scripts/bench sets it) on
// free loopback ports for one benchmark run; stopped with SIGTERM and waited for at the end.
class DevServerProcess {
public:
    DevServerProcess() {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const char* source = std::getenv("TALVRIN_SOURCE_DIR");
        std::string script = std::string(source ? source : ".") + "/tools/devserver";
        const char* argv[] = {"python3", script.c_str(), "--http-port", "0", "--game-port", "0", nullptr};
        if (posix_spawnp(&pid, "python3", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's write end has to go before the read: while it is open, fgets would wait
        // forever on a child that exits without printing.
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        char line[256] = {};
        ready = pid > 0 && in && std::fgets(line, sizeof line, in) &&
                std::sscanf(line, "ready http=%d game=%d", &httpPort, &gamePort) == 2;
        // fclose also closes out[0], so the descriptor is closed by hand only when fdopen gave no
        // stream.
        if (in)
            std::fclose(in);
        else
            close(out[0]);
    }
    ~DevServerProcess() {
        // A pid of -1 must not reach kill, which would signal every process the user may signal.
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    bool Ready() const { return ready; }
    int GamePort() const { return gamePort; }

    // POSTs the JSON body to the server's /_test/<path>; false unless it answers 200.
    bool Control(const std::string& path, const std::string& jsonBody) const {
        CURL* curl = curl_easy_init();
        if (!curl)
            return false;
        std::string url = "http://127.0.0.1:" + std::to_string(httpPort) + "/_test/" + path;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, jsonBody.c_str());
        // Without a callback libcurl writes the answer to standard output, among the benchmark's
        // results. Returning the full size tells it that the data was taken.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        long status = 0;
        bool sent = curl_easy_perform(curl) == CURLE_OK;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return sent && status == 200;
    }

private:
    pid_t pid = -1;
    bool ready = false;
    int httpPort = 0;
    int gamePort = 0;
};
