#include "platform/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An absolute folder that is not the root, without a trailing separator; empty otherwise.
std::string Usable(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return {};
    fs::path normal = fs::path(path).lexically_normal();
    std::string text = normal.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text == "/" ? std::string() : text;
}

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? Usable(value) : std::string();
}

std::string HomeFolder() {
    return FromEnvironment("HOME");
}

} // namespace

std::string GetAppDataPath() {
    if (std::string config = FromEnvironment("XDG_CONFIG_HOME"); !config.empty())
        return config;
    if (std::string home = HomeFolder(); !home.empty())
        return home + "/.config";
    std::error_code error;
    return Usable(fs::current_path(error).string());
}

std::string GetDesktopPath() {
    std::string home = HomeFolder();
    if (home.empty())
        return {};
    std::error_code error;
    if (fs::is_directory(home + "/Desktop", error))
        return home + "/Desktop";
    return home;
}

std::string GetCommonAppDataPath() {
    std::string data = FromEnvironment("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = HomeFolder();
        if (home.empty())
            return {};
        data = home + "/.local/share";
    }
    return data + "/TalvrinOnline";
}

std::string GetExecutablePath(const std::string& fileName) {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
        return fileName;
    return program.parent_path().string() + "/" + fileName;
}

bool CreatePrivateFolder(const std::string& path) {
    if (path.empty())
        return false;
    fs::path target(path);
    fs::path partial;
    for (const fs::path& part : target) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (info.st_uid == geteuid() && (info.st_mode & 077) != 0)
        chmod(path.c_str(), info.st_mode & 0700);
    return true;
}
