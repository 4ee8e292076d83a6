/*
 * Finds the updater's two folders and handles its message box and program start through POSIX,
 * Linux and SDL calls. The functions share no state, and a folder that cannot be established comes
 * back as an empty string.
 */
#include "updater/UpdaterPlatform.h"

#include "platform/StagingFolder.h"

#include <SDL.h>

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern char** environ;

std::string GetStagingFolder() {
    std::string folder = GetStagingFolderPath();
    if (folder.empty())
        return {};
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0)
        return errno == ENOENT ? folder : std::string();
    // lstat does not follow links, so a symbolic link fails S_ISDIR. Mode 0700 passes; 0750 leaves
    // 050 under the mask and is refused.
    bool ours = S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
    return ours ? folder : std::string();
}

std::string GetInstallFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
        return {};
    return program.parent_path().string();
}

void ShowUpdaterBox(const std::string& caption, const std::string& text, BoxKind kind) {
    Uint32 flags = kind == BoxKind::Warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // Without a display SDL is not tried; a box that fails also falls back to standard error.
    if (!display || SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

bool StartProgram(const std::string& path) {
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number, 0 on success, and the child is not waited for.
    return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}
