#include "platform/Launcher.h"

#include "platform/Folders.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace {

bool StartsWithScheme(const std::string& address, const std::string& scheme) {
    if (address.size() <= scheme.size())
        return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i])
            return false;
    }
    return true;
}

bool IsWebAddress(const std::string& address) {
    if (!StartsWithScheme(address, "http://") && !StartsWithScheme(address, "https://"))
        return false;
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// The child is reaped on a thread of its own so that no zombie is left behind, however long
// it runs.
bool Spawn(const std::string& program, const std::vector<std::string>& arguments, bool searchPath) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int result = searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                            : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

bool OpenWebAddress(const std::string& address) {
    return IsWebAddress(address) && Spawn("xdg-open", {address}, true);
}

bool StartProgram(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos)
        return false;
    std::string path = GetExecutablePath(fileName);
    if (path.empty() || path[0] != '/')
        return false;
    return Spawn(path, {}, false);
}
