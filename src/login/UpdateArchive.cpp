// Index: the archive read from memory (MemoryStream and its minizip callbacks), the check of
// each entry's header (CheckEntry), the unpacking into temporary files (Unpack), and the
// staging that renames them into place only when all of them passed (StageUpdateArchive).
#include "login/UpdateArchive.h"

#include "platform/Folders.h"
#include "platform/PlatformName.h"

#include <minizip/unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace {

// ---- the archive in memory

struct MemoryStream {
    // Borrowed: the archive must outlive the zip handle that reads through this stream.
    const std::string* data;
    // At most the data's size; ReadMemory and SeekMemory both keep it there.
    ZPOS64_T position = 0;
};

// The opaque pointer is the MemoryStream set in StageUpdateArchive's function table; returning it
// makes it the `stream` of the other callbacks.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* memory = static_cast<MemoryStream*>(stream);
    ZPOS64_T length = memory->data->size();
    if (memory->position >= length)
        return 0;
    // A read near the end is cut short: at position 90 of 100 bytes, a request for 64 copies 10.
    uLong count = static_cast<uLong>(std::min<ZPOS64_T>(size, length - memory->position));
    std::memcpy(buffer, memory->data->data() + memory->position, count);
    memory->position += count;
    return count;
}

// The archive is only read; reporting 0 bytes written makes a write count as failed.
uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) {
    return static_cast<MemoryStream*>(stream)->position;
}

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* memory = static_cast<MemoryStream*>(stream);
    ZPOS64_T length = memory->data->size();
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = memory->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = length;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // Compares without adding, so a huge offset cannot wrap round. With 100 bytes and the end as
    // base, offset 0 passes and offset 1 fails, since 100 > 99.
    if (offset > length || base > length - offset)
        return -1;
    memory->position = base + offset;
    return 0;
}

// Nothing to release: the stream is a local of StageUpdateArchive.
int ZCALLBACK CloseMemory(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK MemoryError(voidpf, voidpf) {
    return 0;
}

// ---- refusals

const char Unreadable[] = "The update archive could not be read";

// An archive's entry name as it may be shown: printable, and short.
std::string Shown(const std::string& name) {
    constexpr size_t MaxShown = 60;
    std::string shown;
    for (unsigned char c : name.substr(0, MaxShown))
        shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    return shown;
}

std::string Refusal(const char* reason, const std::string& name) {
    return std::string("The update archive ") + reason + ": " + Shown(name);
}

// ---- entries

enum class Role { Staged, Skipped };

struct Entry {
    std::string name;
    Role role;
    bool executable;
    ZPOS64_T size;
    // Set by Unpack before it creates the file and cleared after the rename; empty means
    // RemoveTemporaries has nothing to delete.
    std::string temporary{};
};

constexpr unsigned long UnixHost = 3;
constexpr int Stored = 0;
constexpr int Deflated = Z_DEFLATED;
constexpr unsigned long Encrypted = 1;

// The high byte of `version` names the system that made the entry; only for Unix do the upper 16
// bits of `external_fa` hold a file mode. For example, 0x0314 gives 3, and 0xA1FF0000 gives mode
// 0xA1FF, a symbolic link.
bool IsLink(const unz_file_info64& info) {
    return (info.version >> 8) == UnixHost && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

// Empty when the entry may be taken, else why not. Known names are bare file names, so a name
// with a folder, "..", an absolute path or a link never becomes a path of ours. Any other bare
// name (the updater, a readme) passes the same checks but is skipped, never written.
std::string CheckEntry(const std::string& name, const unz_file_info64& info, std::vector<Entry>& entries) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return Refusal("names a path instead of a file", name);
    if (IsLink(info))
        return Refusal("holds a link", name);
    Entry entry{name, Role::Staged, false, info.uncompressed_size};
    if (name == GetExecutableName("Talvrin"))
        entry.executable = true;
    else if (name != GraphicsFileName)
        entry.role = Role::Skipped;
    // Skipped entries are in the list too, so a repeated readme is also refused.
    for (const Entry& earlier : entries) {
        if (earlier.name == name)
            return Refusal("holds a file twice", name);
    }
    if ((info.flag & Encrypted) || (info.compression_method != Stored && info.compression_method != Deflated))
        return Refusal("holds a file it cannot unpack", name);
    bool tooLarge = info.uncompressed_size > MaxStagedFileBytes;
    // The divisor is at least 1, so a declared packed size of 0 cannot divide by zero. The
    // division drops the remainder: 52,428,800 bytes from 512,000 give 102 and are refused, while
    // a ratio of 100.9 counts as 100 and passes. These are declared sizes; Unpack holds the real
    // data to them.
    bool bomb = info.uncompressed_size > MinCheckedRatioBytes &&
                info.uncompressed_size / std::max<ZPOS64_T>(info.compressed_size, 1) > MaxPackingRatio;
    if (tooLarge || bomb)
        return Refusal("holds a file too large to unpack", name);
    // Added only after the last check: StageUpdateArchive takes `entries.back()` for the current
    // entry whenever no refusal came back.
    entries.push_back(std::move(entry));
    return {};
}

// ---- files in the staging folder

bool IsPrivateFolder(const std::string& folder) {
    // lstat does not follow a symbolic link, so a link to a folder fails S_ISDIR. Mode 0700
    // passes, 0750 does not.
    struct stat info {};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

bool WriteAll(int file, const char* data, size_t length) {
    while (length > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped. A
        // result of 0 counts as failure, or the loop could spin forever.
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

// Unpacks the current entry into its temporary file; false when it is damaged, holds other than
// its declared size or cannot be written.
bool Unpack(unzFile zip, Entry& entry, const std::string& folder) {
    // Lies in the staging folder itself, so the later rename stays within one folder and needs no
    // copy.
    entry.temporary = folder + "/." + entry.name + ".part";
    // Clears what an interrupted run left behind; O_EXCL below would fail on it.
    unlink(entry.temporary.c_str());
    int file = open(entry.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    entry.executable ? 0700 : 0600);
    if (file < 0)
        return false;
    bool ok = unzOpenCurrentFile(zip) == UNZ_OK;
    ZPOS64_T total = 0;
    std::vector<char> buffer(64 * 1024);
    while (ok) {
        int count = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count == 0)
            break;
        // A negative count is a read error and adds nothing here. The total is compared before
        // writing, so no more than the declared size reaches the disk.
        total += static_cast<ZPOS64_T>(std::max(count, 0));
        ok = count > 0 && total <= entry.size && WriteAll(file, buffer.data(), static_cast<size_t>(count));
    }
    // Closing checks the CRC of what was read.
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        ok = false;
    // Data shorter than declared fails here. fsync comes before any rename, so a staged name is
    // not given to contents still waiting to be written.
    ok = ok && total == entry.size && fsync(file) == 0;
    // Closed whatever happened before; close can still report a late write error.
    if (close(file) != 0)
        ok = false;
    return ok;
}

void RemoveTemporaries(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (!entry.temporary.empty())
            unlink(entry.temporary.c_str());
    }
}

// Staged files of an earlier archive that this one does not replace go, so that the updater
// never pairs new files with old ones.
void RemoveStaleFiles(const std::vector<Entry>& entries, const std::string& folder) {
    for (const std::string& name : {GetExecutableName("Talvrin"), std::string(GraphicsFileName)}) {
        bool replaced = std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
            return entry.role == Role::Staged && entry.name == name;
        });
        if (!replaced)
            unlink((folder + "/" + name).c_str());
    }
}

} // namespace

std::string StageUpdateArchive(const std::string& archive, const std::string& folder) {
    // The second check looks at the folder as it now is, so one that existed before with wider
    // rights is refused too.
    if (!CreatePrivateFolder(folder) || !IsPrivateFolder(folder))
        return "The update folder is not private to this user: " + folder;
    MemoryStream memory{&archive};
    zlib_filefunc64_def functions{OpenMemory, ReadMemory,  WriteMemory, TellMemory,
                                  SeekMemory, CloseMemory, MemoryError, &memory};
    // The path is unused, as OpenMemory ignores it and reads from `memory`.
    unzFile zip = unzOpen2_64("", &functions);
    if (!zip)
        return Unreadable;
    std::string refusal;
    std::vector<Entry> entries;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        refusal = Unreadable;
    else if (global.number_entry > static_cast<ZPOS64_T>(MaxArchiveEntries))
        refusal = "The update archive holds too many files";
    // After a refusal the step starts at the end of the list, which skips the loop and keeps the
    // first reason.
    int step = refusal.empty() ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE;
    while (refusal.empty() && step == UNZ_OK) {
        unz_file_info64 info{};
        char name[256] = {};
        // The name is cut to the buffer, so one of 256 bytes or more is refused rather than
        // checked in part.
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= sizeof name) {
            refusal = Unreadable;
            break;
        }
        // The length comes from the header, not from a terminator, so a name with a zero byte
        // inside is compared whole and does not match a known name.
        refusal = CheckEntry(std::string(name, info.size_filename), info, entries);
        // Must run before unzGoToNextFile, because Unpack reads whichever entry is current.
        if (refusal.empty() && entries.back().role == Role::Staged && !Unpack(zip, entries.back(), folder))
            refusal = Refusal("holds a damaged file", entries.back().name);
        if (refusal.empty())
            step = unzGoToNextFile(zip);
    }
    // The walk must stop at the list's end; another code means the directory broke off midway.
    if (refusal.empty() && step != UNZ_END_OF_LIST_OF_FILE)
        refusal = Unreadable;
    unzClose(zip);
    // An archive with only a readme passes each entry check; refusing it here keeps
    // RemoveStaleFiles from emptying the folder for nothing.
    bool anyStaged = std::any_of(entries.begin(), entries.end(),
                                 [](const Entry& entry) { return entry.role == Role::Staged; });
    if (refusal.empty() && !anyStaged)
        refusal = "The update archive holds no client files";
    if (!refusal.empty()) {
        RemoveTemporaries(entries);
        return refusal;
    }
    // The first change to staged files; the steps above touch only temporaries.
    RemoveStaleFiles(entries, folder);
    for (Entry& entry : entries) {
        if (entry.role != Role::Staged)
            continue;
        // rename replaces an earlier staged file of that name in one step, so no half-written file
        // appears under it.
        if (rename(entry.temporary.c_str(), (folder + "/" + entry.name).c_str()) != 0) {
            RemoveTemporaries(entries);
            return Refusal("could not be staged", entry.name);
        }
        entry.temporary.clear();
    }
    return {};
}
