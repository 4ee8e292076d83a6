#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One key=value line of a configuration file.
struct IniEntry {
    std::string key;
    std::string value;
};

// A "[name]" section and its entries in file order.
struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

// What loading a file found: the file read, no file there, or a file that is there but cannot
// be read or is no configuration file; `reason` then says why, in words for the player.
struct IniLoadResult {
    enum Status { Loaded, Missing, Unreadable };
    Status status;
    std::string reason;
};

// The client's reader and writer of configuration files: sections of key=value lines held in
// memory, compared byte for byte, duplicates kept in order, and every lookup takes the first
// match. Nothing touches the disk but Load and Save.
//
// The file format cannot hold every byte, so Save escapes what would break it and Load turns
// the escapes back: in section names, keys and values the bytes %, =, [, ], CR, LF and NUL are
// written as %25, %3D, %5B, %5D, %0D, %0A and %00, and a key's leading # before a second # as
// %23 (else the line would read as a comment). Load reads these eight codes back wherever they
// stand and keeps any other % as it is, so files written without escapes read as before. The one thing
// refused is an empty section name, which has no header line: setting a value in it does nothing.
class IniFile {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    IniFile() = default;
    ~IniFile();

    // Appends the file's sections to those held; false (and nothing changed) when the file
    // cannot be opened. Lines end at LF, with or without CR before it.
    bool Load(const std::string& path);
    // Load, telling a missing file from one that cannot be used: not a regular file, not
    // readable, larger than any configuration file, holding NUL bytes (another text encoding),
    // or holding text but no section header. A leading UTF-8 byte-order mark is skipped.
    IniLoadResult TryLoad(const std::string& path);
    // Writes Text() through a temporary file renamed into place, owner-only (0600); false when
    // it cannot be written, and then the file on disk is untouched and `error`, when asked for,
    // holds the reason.
    bool Save(const std::string& path, std::string* error = nullptr) const;
    // The file as Save writes it: the two comment lines, then every section and entry.
    std::string Text() const;

    IniSection* FindSection(const std::string& section);
    // The first entry of that key in the first section of that name; null when there is none.
    // Takes views, so that a setting's names are looked up without building strings.
    const IniEntry* Find(std::string_view section, std::string_view key) const;
    Pairs GetSection(const std::string& section) const;
    bool HasKey(const std::string& section, const std::string& key) const;
    std::string GetString(const std::string& section, const std::string& key) const;
    // True only for the exact value "true".
    bool GetBool(const std::string& section, const std::string& key) const;
    // Read like atoi, 0 when empty or absent; values beyond the int range saturate.
    int GetInt(const std::string& section, const std::string& key) const;
    // The value split at byte 0x1D; an empty vector when the key is absent.
    std::vector<std::string> GetList(const std::string& section, const std::string& key) const;

    void SetString(const std::string& section, const std::string& key, const std::string& value);
    void SetBool(const std::string& section, const std::string& key, bool value);
    void SetInt(const std::string& section, const std::string& key, int value);
    void SetList(const std::string& section, const std::string& key, const std::vector<std::string>& items);
    bool RemoveKey(const std::string& section, const std::string& key);
    void Clear();

private:
    // A deque keeps sections in place when more are appended.
    std::deque<IniSection> sections_;
};
