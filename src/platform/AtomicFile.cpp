#include "platform/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// mkstemp's six random characters follow this.
constexpr const char* TemporaryInfix = ".tmp-";
constexpr size_t TemporaryRandomChars = 6;
constexpr auto StaleAge = std::chrono::minutes(1);

bool WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t written = write(fd, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            errno = written < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename lives in the folder's own data until that reaches the disk.
bool SyncFolder(const std::string& path) {
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

bool Fail(std::string* error) {
    if (error)
        *error = std::strerror(errno);
    return false;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t mode, std::string* error) {
    if (path.empty() || path.back() == '/') {
        errno = EISDIR;
        return Fail(error);
    }
    // mkstemp creates the file with mode 0600 in the folder of path.
    std::string temporary = path + TemporaryInfix + std::string(TemporaryRandomChars, 'X');
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return Fail(error);
    bool done = fchmod(fd, mode) == 0 && WriteAll(fd, content) && fsync(fd) == 0;
    int reason = errno;
    if (close(fd) != 0 && done) {
        done = false;
        reason = errno;
    }
    if (done && std::rename(temporary.c_str(), path.c_str()) != 0) {
        done = false;
        reason = errno;
    }
    if (!done) {
        unlink(temporary.c_str());
        errno = reason;
        return Fail(error);
    }
    // The new file is in place; a folder that cannot be flushed is reported, the file stays.
    return SyncFolder(path) || Fail(error);
}

void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    std::string prefix = fs::path(path).filename().string() + TemporaryInfix;
    std::error_code failed;
    auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator entries(FolderOf(path), failed), end; !failed && entries != end;
         entries.increment(failed)) {
        const fs::directory_entry& entry = *entries;
        std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + TemporaryRandomChars || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || now - entry.last_write_time(ignored) < StaleAge)
            continue;
        fs::remove(entry.path(), ignored);
    }
}
