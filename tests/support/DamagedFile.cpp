/*
 * Makes unusable settings files and describes what lies at a path afterwards. A test picks a
 * damage from the list, calls its make function with a path and the intended text, and compares
 * fingerprints taken before and after the code it exercises.
 */
#include "DamagedFile.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Just above the largest file the loader takes.
constexpr uintmax_t OversizeBytes = 16 * 1024 * 1024 + 1;

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the little-endian byte order mark and then a zero byte after each character, so "a"
// becomes 61 00. This is valid UTF-16 only for ASCII text.
std::string Utf16(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

const std::vector<FileDamage>& SettingsFileDamages() {
    static const std::vector<FileDamage> damages = [] {
        std::vector<FileDamage> all = {
            {"UTF-16 text", [](const std::string& path, const std::string& meant) { Write(path, Utf16(meant)); }},
            {"binary bytes",
             [](const std::string& path, const std::string& meant) {
                 // The length 10 is given because the bytes contain zeros, which would otherwise
                 // end the string. The literal is split because the E would be read as another
                 // digit of the hex escape.
                 Write(path, std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + meant);
             }},
            {"text without a section",
             [](const std::string& path, const std::string&) { Write(path, "screen_size=0\nnotes of mine\n"); }},
            {"larger than any settings file",
             [](const std::string& path, const std::string& meant) {
                 Write(path, meant);
                 fs::resize_file(path, OversizeBytes);
             }},
            {"a folder",
             [](const std::string& path, const std::string& meant) {
                 fs::create_directory(path);
                 Write(path + "/inside", meant);
             }},
            {"a pipe", [](const std::string& path, const std::string&) { mkfifo(path.c_str(), 0600); }},
        };
        if (geteuid() != 0)
            all.push_back({"no read permission", [](const std::string& path, const std::string& meant) {
                               Write(path, meant);
                               chmod(path.c_str(), 0);
                           }});
        return all;
    }();
    return damages;
}

std::string Fingerprint(const std::string& path) {
    std::error_code error;
    // Looks at the path itself without following a link or opening it; opening a pipe to read
    // would wait for a writer.
    fs::file_status status = fs::symlink_status(path, error);
    switch (status.type()) {
    case fs::file_type::regular: {
        // The permission is not put back, so the file stays readable after its fingerprint is
        // taken.
        chmod(path.c_str(), 0600);
        std::string bytes(fs::file_size(path, error), '\0');
        std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
        return "file " + bytes;
    }
    case fs::file_type::directory: {
        std::string names = "folder";
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
            names.append(" ").append(entry.path().filename().string());
        return names;
    }
    case fs::file_type::fifo:
        return "pipe";
    case fs::file_type::not_found:
        return "nothing";
    default:
        return "other";
    }
}
