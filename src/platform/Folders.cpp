/*
 * Finds the user's and the program's folders, each with a fallback when the first choice is not
 * available, and creates folders that only their owner can enter.
 */
#include "platform/Folders.h"

#include "platform/StagingFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string HomeFolder() {
    return FolderFromEnvironment("HOME");
}

} // namespace

std::string GetAppDataPath() {
    if (std::string config = FolderFromEnvironment("XDG_CONFIG_HOME"); !config.empty())
        return config;
    if (std::string home = HomeFolder(); !home.empty())
        return home + "/.config";
    std::error_code error;
    return UsableFolder(fs::current_path(error).string());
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

std::string GetExecutablePath(const std::string& fileName) {
    std::error_code error;
    // On Linux this link names the running program's file, whatever the working folder is.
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
    // Creates one level at a time: "/a/b" tries "/", "/a" and "/a/b". Levels that already exist
    // are passed over and, save for the last, keep their mode.
    for (const fs::path& part : target) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info {};
    // EEXIST is also what mkdir gives for an ordinary file of that name, so the type is checked
    // here.
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // Only bits for group and others are taken away: 0755 becomes 0700. A folder of another user
    // is left as it is and still counts as success.
    if (info.st_uid == geteuid() && (info.st_mode & 077) != 0)
        chmod(path.c_str(), info.st_mode & 0700);
    return true;
}
