#include "updater/PatchedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

constexpr mode_t ProgramMode = 0755;
constexpr mode_t DataMode = 0644;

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

} // namespace

bool MovePatchedFile(const std::string& name, const std::string& stagingFolder, const std::string& installFolder) {
    if (stagingFolder.empty() || installFolder.empty())
        return false;
    std::string staged = stagingFolder + "/" + name;
    int from = open(staged.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        return errno == ENOENT;
    struct stat info {};
    // Only a plain file of this user is installed.
    if (fstat(from, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        close(from);
        return false;
    }
    std::string installed = installFolder + "/" + name;
    std::string partial = installFolder + "/." + name + ".new";
    unlink(partial.c_str());
    int to = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ModeFor(installed, info));
    bool ok = to >= 0 && CopyContent(from, to) && fsync(to) == 0;
    if (to >= 0 && close(to) != 0)
        ok = false;
    close(from);
    ok = ok && std::rename(partial.c_str(), installed.c_str()) == 0;
    if (!ok) {
        unlink(partial.c_str());
        return false;
    }
    SyncFolder(installFolder);
    unlink(staged.c_str());
    return true;
}
