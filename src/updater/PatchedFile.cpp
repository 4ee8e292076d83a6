#include "updater/PatchedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

constexpr mode_t ProgramMode = 0755;
constexpr mode_t DataMode = 0644;

// One staged file on its way: where it lies, its copy next to the installed file, and the second
// name the installed file keeps while the others are moved.
struct PatchedFile {
    std::string name;
    std::string staged;
    std::string installed;
    std::string partial;
    std::string previous;
    bool hadInstalled = false;
    bool moved = false;
};

enum class Staging { Nothing, Copied, Failed };

bool WriteAll(int file, const char* data, size_t length) {
    while (length > 0) {
        ssize_t written = write(file, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool CopyContent(int from, int to) {
    std::vector<char> buffer(256 * 1024);
    while (true) {
        ssize_t count = read(from, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        if (!WriteAll(to, buffer.data(), static_cast<size_t>(count)))
            return false;
    }
}

// The installed file keeps its permissions; a new one gets those of its kind.
mode_t ModeFor(const std::string& installed, const struct stat& staged) {
    struct stat info {};
    if (stat(installed.c_str(), &info) == 0)
        return info.st_mode & 0777;
    return (staged.st_mode & S_IXUSR) ? ProgramMode : DataMode;
}

void SyncFolder(const std::string& folder) {
    int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        fsync(handle);
        close(handle);
    }
}

// Copies the staged file, whole and on disk, next to the installed one.
Staging CopyNextToInstalled(const PatchedFile& file) {
    int from = open(file.staged.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        return errno == ENOENT ? Staging::Nothing : Staging::Failed;
    struct stat info {};
    // Only a plain file of this user is installed.
    if (fstat(from, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        close(from);
        return Staging::Failed;
    }
    unlink(file.partial.c_str());
    int to = open(file.partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  ModeFor(file.installed, info));
    bool ok = to >= 0 && CopyContent(from, to) && fsync(to) == 0;
    if (to >= 0 && close(to) != 0)
        ok = false;
    close(from);
    return ok ? Staging::Copied : Staging::Failed;
}

// Renames the copy over the installed file, which stays reachable under its second name (a second
// link, so the installed name is never empty).
bool PutInPlace(PatchedFile& file) {
    unlink(file.previous.c_str());
    if (link(file.installed.c_str(), file.previous.c_str()) == 0)
        file.hadInstalled = true;
    else if (errno != ENOENT)
        return false;
    if (std::rename(file.partial.c_str(), file.installed.c_str()) != 0)
        return false;
    file.moved = true;
    return true;
}

void PutBack(const PatchedFile& file) {
    if (!file.moved)
        return;
    if (file.hadInstalled)
        std::rename(file.previous.c_str(), file.installed.c_str());
    else
        unlink(file.installed.c_str());
}

void RemoveLeftovers(const std::vector<PatchedFile>& files) {
    for (const PatchedFile& file : files) {
        unlink(file.partial.c_str());
        unlink(file.previous.c_str());
    }
}

// Every copied file in place, or, when one fails, none: its name.
std::optional<std::string> MoveAll(std::vector<PatchedFile>& files) {
    for (PatchedFile& file : files) {
        if (PutInPlace(file))
            continue;
        for (const PatchedFile& done : files)
            PutBack(done);
        return file.name;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> InstallPatchedFiles(const std::vector<std::string>& names,
                                               const std::string& stagingFolder,
                                               const std::string& installFolder) {
    if (stagingFolder.empty() || installFolder.empty())
        return names.empty() ? std::string() : names.front();
    std::vector<PatchedFile> files;
    std::optional<std::string> failed;
    for (const std::string& name : names) {
        PatchedFile file{name, stagingFolder + "/" + name, installFolder + "/" + name,
                         installFolder + "/." + name + ".new", installFolder + "/." + name + ".old"};
        Staging staging = CopyNextToInstalled(file);
        if (staging == Staging::Nothing)
            continue;
        files.push_back(std::move(file));
        if (staging == Staging::Failed) {
            failed = name;
            break;
        }
    }
    if (files.empty())
        return std::nullopt;
    if (!failed)
        failed = MoveAll(files);
    RemoveLeftovers(files);
    SyncFolder(installFolder);
    if (failed)
        return failed;
    for (const PatchedFile& file : files)
        unlink(file.staged.c_str());
    return std::nullopt;
}
