#include "platform/Launcher.h"

#include "platform/Folders.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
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

// The program is started by a short-lived go-between child that exits at once, so that the
// program belongs to init from then on: nothing of ours has to wait for it, however long it
// runs, and it leaves no zombie behind. The go-between's exit status says whether the start
// worked.
bool Spawn(const std::string& program, const std::vector<std::string>& arguments, bool searchPath) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t between = fork();
    if (between < 0)
        return false;
    if (between == 0) {
        // Only the start itself and _exit here: the parent's other threads are gone in this copy.
        pid_t pid = 0;
        int result = searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                                : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
        _exit(result == 0 ? 0 : 1);
    }
    int status = 0;
    while (waitpid(between, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
