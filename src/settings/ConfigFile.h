#pragma once
#include <string>

class IniFile;

// One configuration file of the player's on disk (talvrin.ini, containers.ini, sessions.ini),
// read into and written from an IniFile without ever losing what the player has.
// - A file that is there but cannot be read or is not a configuration file is reported once on
//   standard error and left as it is; the first save moves it aside (to "<name>.unreadable", or
//   "<name>.unreadable-2" and on when that exists) before it writes the new file, and writes
//   nothing when it cannot be moved.
// - A failed save is reported once, and again only after a save has succeeded in between.
// - A save of what the last save wrote writes nothing, so the several moments that save the
//   settings (the options window's close, the shut-down) cost one write when nothing changed.
// - Each save first removes stale temporaries of interrupted saves of this file.
class ConfigFile {
public:
    explicit ConfigFile(std::string path) : path_(std::move(path)) {}

    // Appends the file's sections to `file`; false when there is no usable file.
    bool Load(IniFile& file);
    bool Save(const IniFile& file);
    const std::string& Path() const { return path_; }

private:
    bool MoveAside();
    void ReportSaveFailure(const std::string& reason);

    std::string path_;
    // The file at path_ is the player's unreadable one: it is moved aside before a write.
    bool unreadable_ = false;
    bool saveFailed_ = false;
    bool saved_ = false;
    std::string savedText_;
};
