#include "DevServer.h"
#include "WaitUntil.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <utility>

extern char** environ;

namespace {

std::string SourceDir() {
    const char* dir = std::getenv("TALVRIN_SOURCE_DIR");
    return dir ? dir : ".";
}

size_t AppendToString(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

} // namespace

DevServer::DevServer() {
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string script = SourceDir() + "/tools/devserver";
    const char* argv[] = {"python3", script.c_str(), "--http-port", "0", "--game-port", "0", nullptr};
    int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start the development server");
    }
    FILE* in = fdopen(out[0], "r");
    char line[256] = {};
    bool ready = in && std::fgets(line, sizeof line, in) &&
                 std::sscanf(line, "ready http=%d game=%d", &httpPort_, &gamePort_) == 2;
    if (in)
        std::fclose(in);
    if (!ready) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("development server did not become ready");
    }
}

DevServer::~DevServer() {
    Stop();
}

bool DevServer::Stop() {
    // A forked child (a death test) ends without stopping the server its parent still uses.
    if (pid_ < 0 || getpid() != owner_)
        return false;
    pid_t pid = std::exchange(pid_, -1);
    kill(pid, SIGTERM);
    // A server that does not stop in time is killed: no test leaves it behind.
    auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the development server did not stop on SIGTERM";
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string DevServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }

std::string DevServer::Control(const std::string& path, const std::string& jsonBody) const {
    std::string reply;
    CURL* curl = curl_easy_init();
    std::string url = BaseUrl() + "/_test/" + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, jsonBody.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToString);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(WaitLimit.count()));
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    EXPECT_EQ(result, CURLE_OK) << url;
    EXPECT_EQ(status, 200) << url << ": " << reply;
    return reply;
}
