/*
 * Derives the staging path from the environment, passing each variable through UsableFolder, so an
 * unusable value counts as unset.
 */
#include "platform/StagingFolder.h"

#include <cstdlib>
#include <filesystem>

std::string UsableFolder(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return {};
    // Normalizing comes before the root check, so "/.." is refused too; "/home/a/../b/" becomes
    // "/home/b".
    std::string text = std::filesystem::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text == "/" ? std::string() : text;
}

std::string FolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? UsableFolder(value) : std::string();
}

std::string GetStagingFolderPath() {
    std::string data = FolderFromEnvironment("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = FolderFromEnvironment("HOME");
        if (home.empty())
            return {};
        // No doubled slash can arise, since UsableFolder stripped the trailing one.
        data = home + "/.local/share";
    }
    return data + "/TalvrinOnline";
}
