#pragma once
#include <string>
#include <vector>

// The ways a settings file can be there and yet unusable, as a damaged disk, another program or
// a hostile user leave it. Each makes, at path, its damaged form of the text the file meant to
// hold.
struct FileDamage {
    const char* name;
    void (*make)(const std::string& path, const std::string& meant);
};

// No read permission (left out when running as root, who reads anything), UTF-16 text, binary
// bytes, text without a section line, a file larger than any settings file, a folder, a pipe.
const std::vector<FileDamage>& SettingsFileDamages();

// What lies at path, to tell whether a damaged file was kept as it was made: a regular file's
// bytes (read with its permission restored), a folder's file names, or the kind of thing.
std::string Fingerprint(const std::string& path);
