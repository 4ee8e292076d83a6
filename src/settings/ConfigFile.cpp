/*
 * Loads and saves one settings file without overwriting one that could not be read. Load marks
 * such a file in unreadable_, and the next Save with something to write first renames it through
 * MoveAside, stopping if that fails. Save also remembers the last text written, so unchanged
 * settings cost no disk write.
 */
#include "settings/ConfigFile.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "settings/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* AsideSuffix = ".unreadable";
// Names tried before giving up; a player does not keep this many broken copies.
constexpr int MaxAsideNames = 100;

} // namespace

bool ConfigFile::Load(IniFile& file) {
    IniLoadResult result = file.TryLoad(path_);
    if (result.status == IniLoadResult::Unreadable) {
        unreadable_ = true;
        LogFailure("Could not read " + path_,
                   result.reason + ". Its settings are not used, and the file is kept as it is.");
    }
    return result.status == IniLoadResult::Loaded;
}

bool ConfigFile::MoveAside() {
    std::error_code failed;
    for (int n = 1; n <= MaxAsideNames; ++n) {
        std::string aside = path_ + AsideSuffix;
        // The names run path.unreadable, path.unreadable-2 and so on up to -100.
        if (n > 1)
            aside.append("-").append(std::to_string(n));
        // symlink_status does not follow links, so even a dangling link counts as a taken name;
        // rename would replace it.
        if (std::filesystem::symlink_status(aside, failed).type() != std::filesystem::file_type::not_found)
            continue;
        if (std::rename(path_.c_str(), aside.c_str()) != 0) {
            if (errno == ENOENT)
                break; // the player took it away meanwhile: nothing left to keep
            ReportSaveFailure("the unreadable file there could not be moved aside (" +
                              std::string(std::strerror(errno)) + ")");
            return false;
        }
        LogFailure("Kept the unreadable " + path_ + " as " + aside + ".");
        break;
    }
    // Catches the case where all the names were taken and the loop ended without a rename: the
    // file is still there, and saving would overwrite it.
    if (std::filesystem::symlink_status(path_, failed).type() != std::filesystem::file_type::not_found) {
        ReportSaveFailure("the unreadable file there could not be moved aside");
        return false;
    }
    unreadable_ = false;
    return true;
}

bool ConfigFile::Save(const IniFile& file) {
    std::string text = file.Text();
    if (saved_ && text == savedText_)
        return true;
    if (unreadable_ && !MoveAside())
        return false;
    RemoveStaleTemporaries(path_);
    std::string error;
    if (!file.Save(path_, &error)) {
        ReportSaveFailure(error);
        return false;
    }
    saveFailed_ = false;
    saved_ = true;
    // Remembered only after a successful write, so a failed save is tried again even with the same
    // text.
    savedText_ = std::move(text);
    return true;
}

// Logs the first of a run of failures; a successful Save resets the flag.
void ConfigFile::ReportSaveFailure(const std::string& reason) {
    if (!saveFailed_)
        LogFailure("Could not save " + path_, reason + ".");
    saveFailed_ = true;
}
