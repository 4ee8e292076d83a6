/*
 * Saves a file by filling a temporary beside it and renaming that over the target, so a reader of
 * the path finds either the old content or the new.
 */
#include "platform/AtomicFile.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t written = write(fd, content.data() + done, content.size() - done);
        // A signal stopped the call before any byte was written, so the same part is tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t mode) {
    if (path.empty() || path.back() == '/')
        return false;
    // mkstemp creates the file with mode 0600 in the folder of path.
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        LogFailure("Couldn't save " + path, std::strerror(errno));
        return false;
    }
    // The flush must come before the rename, or a power loss could leave the name pointing at
    // content that never reached the disk.
    bool written = fchmod(fd, mode) == 0 && WriteAll(fd, content) && fsync(fd) == 0;
    // Here close stands first so that the descriptor is released after a failure too.
    written = close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        LogFailure("Couldn't save " + path, std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
