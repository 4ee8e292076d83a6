/*
 * Parses a text file into sections of key=value entries, answers lookups on them and turns them
 * back into text. TryLoad gets the bytes from ReadWhole, parses them into a local deque and
 * appends that to sections_ only once the whole text is accepted, so a refused file changes
 * nothing. The typed getters read through Find and the typed setters write through SetString. Text
 * is built from sections_ alone, so comments and dropped lines of a loaded file are not written
 * again.
 */
#include "settings/IniFile.h"

#include "engine/TextFormat.h"
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands between the items of a list value. It is not among the escaped bytes and goes into the
// file as it is, so an item must not contain it.
constexpr const char* ListSeparator = "\x1D";
// Far above any configuration file the client writes (a few hundred short lines).
constexpr off_t MaxFileBytes = 16 * 1024 * 1024;
constexpr const char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

struct Escape {
    char byte;
    const char* code;
};
// NUL is escaped too, so that a file holding one is known not to be ours (another text
// encoding, or damage).
constexpr Escape Escapes[] = {{'%', "%25"},  {'=', "%3D"},  {'[', "%5B"}, {']', "%5D"},
                              {'\r', "%0D"}, {'\n', "%0A"}, {'\0', "%00"}};

// Each input byte is looked at once, so the % of a code just written is not escaped again: "a=5%"
// becomes "a%3D5%25".
std::string EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const char* code = nullptr;
        for (const Escape& escape : Escapes) {
            if (escape.byte == c)
                code = escape.code;
        }
        if (code)
            out += code;
        else
            out += c;
    }
    return out;
}

// Coding the first # is enough to keep the line from starting with "##": the key "##x" is written
// as "%23#x". A single leading # does not start a comment and stays.
std::string EscapeKey(const std::string& key) {
    if (key.size() >= 2 && key[0] == '#' && key[1] == '#')
        return "%23" + EscapeText(key.substr(1));
    return EscapeText(key);
}

// One pass from left to right, in which decoded bytes are not looked at again: "%253D" gives
// "%3D", not "=". Codes match in upper case only, so "%3d" stays as it is.
std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Optional rather than a marker character, because %00 decodes to NUL and every char value
        // is thus a possible result.
        std::optional<char> decoded;
        // The length test leaves a cut-off code at the end of the text, such as "%3", as plain
        // characters.
        if (text[i] == '%' && i + 3 <= text.size()) {
            std::string code = text.substr(i, 3);
            if (code == "%23")
                decoded = '#';
            for (const Escape& escape : Escapes) {
                if (code == escape.code)
                    decoded = escape.byte;
            }
        }
        if (decoded) {
            out += *decoded;
            // Together with the loop's own ++i this steps over the three characters of the code.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

IniLoadResult Unreadable(std::string reason) {
    return {IniLoadResult::Unreadable, std::move(reason)};
}

// The whole file, or why it cannot be had. Opened without blocking, so that a pipe in the
// file's place cannot stall the start.
IniLoadResult ReadWhole(const std::string& path, std::string& text) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that something in the path is not a folder, so there is no file to protect
        // there either.
        if (errno == ENOENT || errno == ENOTDIR)
            return {IniLoadResult::Missing, std::strerror(errno)};
        return Unreadable(std::strerror(errno));
    }
    struct stat info {};
    IniLoadResult result{IniLoadResult::Loaded, {}};
    if (fstat(fd, &info) != 0)
        result = Unreadable(std::strerror(errno));
    else if (S_ISDIR(info.st_mode))
        result = Unreadable("it is a folder");
    else if (!S_ISREG(info.st_mode))
        result = Unreadable("it is not a regular file");
    else if (info.st_size > MaxFileBytes)
        result = Unreadable("it is larger than any settings file (" + std::to_string(info.st_size) + " bytes)");
    if (result.status == IniLoadResult::Loaded) {
        // The size from fstat is only the expected one. The text is cut below to the bytes really
        // read; if the file shrank in between, the rest would otherwise stay filled with NULs and
        // TryLoad would refuse it.
        text.resize(size_t(info.st_size));
        size_t done = 0;
        // One read may give less than asked for, so the loop goes on from done until the text is
        // full or the file ends.
        while (done < text.size()) {
            ssize_t got = read(fd, text.data() + done, text.size() - done);
            // A signal interrupted the call before it read anything; the same read is simply
            // repeated.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result = Unreadable(std::strerror(errno));
                break;
            }
            if (got == 0)
                break;
            done += size_t(got);
        }
        text.resize(done);
    }
    // Failures after the open only set result instead of returning, so each of them still reaches
    // this close.
    close(fd);
    return result;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

} // namespace

IniFile::~IniFile() {
    Clear();
}

bool IniFile::Load(const std::string& path) {
    return TryLoad(path).status == IniLoadResult::Loaded;
}

IniLoadResult IniFile::TryLoad(const std::string& path) {
    std::string text;
    IniLoadResult result = ReadWhole(path, text);
    if (result.status != IniLoadResult::Loaded)
        return result;
    // Must run on the raw text: Save writes a NUL as %00, which passes here and is decoded only
    // later.
    if (text.find('\0') != std::string::npos)
        return Unreadable("it is not plain text (another text encoding, or damaged)");
    // Left in, the mark would stand before the first "[" and that line would not be taken for a
    // header.
    if (text.compare(0, 3, Utf8ByteOrderMark) == 0)
        text.erase(0, 3);

    std::deque<IniSection> loaded;
    IniSection* current = nullptr;
    bool strayText = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();

        // Tested first, so "##a=b" is a comment and not an entry. "#a=b" is an entry with the key
        // "#a".
        if (line.compare(0, 2, "##") == 0)
            continue;
        // Tested before the "=", so "[a=b]" is a header. Entry lines from Save cannot be mistaken
        // for one, as brackets in keys and values are written as codes. "[]" has no name and is
        // not a header.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            current = &loaded.emplace_back(IniSection{Unescape(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        // The first "=" splits the line: "a=b=c" is the key "a" with the value "b=c". Decoding has
        // to follow the split, or a %3D in the key would become the split point.
        size_t equals = line.find('=');
        // An entry above the first header has no section to go into and is dropped, as is a line
        // without "=" inside a section.
        if (equals != std::string::npos && current)
            current->entries.push_back({Unescape(line.substr(0, equals)), Unescape(line.substr(equals + 1))});
        else if (!current && !IsBlank(line))
            strayText = true;
    }
    // Text without a single section is somebody's file, not ours: saving over it would lose it.
    if (loaded.empty() && strayText)
        return Unreadable("it holds no [section] line");
    // An empty or comments-only file gets here too and counts as loaded. Sections are appended
    // without merging, so a name may be held twice after loading two files.
    for (IniSection& section : loaded)
        sections_.push_back(std::move(section));
    return result;
}

bool IniFile::Save(const std::string& path, std::string* error) const {
    return WriteFileAtomically(path, Text(), 0600, error);
}

std::string IniFile::Text() const {
    std::string text = "## This is a config file for the Talvrin Online Client\n"
                       "## Don't edit unless you know what you are doing!\n\n";
    for (const IniSection& section : sections_) {
        text += '[';
        text += EscapeText(section.name);
        text += "]\n";
        for (const IniEntry& entry : section.entries) {
            text += EscapeKey(entry.key);
            text += '=';
            text += EscapeText(entry.value);
            text += '\n';
        }
        text += "\n";
    }
    return text;
}

// The pointer survives later appends, since push_back on a deque does not move its elements; Clear
// ends its life.
IniSection* IniFile::FindSection(const std::string& section) {
    for (IniSection& candidate : sections_) {
        if (candidate.name == section)
            return &candidate;
    }
    return nullptr;
}

IniFile::Pairs IniFile::GetSection(const std::string& section) const {
    Pairs pairs;
    for (const IniSection& candidate : sections_) {
        if (candidate.name != section)
            continue;
        for (const IniEntry& entry : candidate.entries)
            pairs.emplace_back(entry.key, entry.value);
        // Ends at the first section of that name, whereas Find goes on to later ones.
        break;
    }
    return pairs;
}

// A section of that name that lacks the key does not end the search: later sections with the same
// name are tried in turn.
const IniEntry* IniFile::Find(std::string_view section, std::string_view key) const {
    for (const IniSection& candidate : sections_) {
        if (candidate.name != section)
            continue;
        for (const IniEntry& entry : candidate.entries) {
            if (entry.key == key)
                return &entry;
        }
    }
    return nullptr;
}

bool IniFile::HasKey(const std::string& section, const std::string& key) const {
    return Find(section, key) != nullptr;
}

// An absent key and an empty value look the same here; HasKey tells them apart.
std::string IniFile::GetString(const std::string& section, const std::string& key) const {
    const IniEntry* entry = Find(section, key);
    return entry ? entry->value : std::string();
}

bool IniFile::GetBool(const std::string& section, const std::string& key) const {
    return GetString(section, key) == "true";
}

int IniFile::GetInt(const std::string& section, const std::string& key) const {
    return ReadLeadingInt(GetString(section, key));
}

std::vector<std::string> IniFile::GetList(const std::string& section, const std::string& key) const {
    const IniEntry* entry = Find(section, key);
    return entry ? Split(entry->value, ListSeparator) : std::vector<std::string>();
}

// Changes the first matching entry of the first section of that name and leaves duplicates alone.
// A key missing there is added to that section even if a later one of the same name has it; Find
// meets the new entry first, so the value just set is the one read back.
void IniFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
    if (section.empty())
        return;
    IniSection* target = FindSection(section);
    if (!target) {
        sections_.push_back(IniSection{section, {{key, value}}});
        return;
    }
    for (IniEntry& entry : target->entries) {
        if (entry.key == key) {
            entry.value = value;
            return;
        }
    }
    target->entries.push_back({key, value});
}

void IniFile::SetBool(const std::string& section, const std::string& key, bool value) {
    SetString(section, key, value ? "true" : "false");
}

void IniFile::SetInt(const std::string& section, const std::string& key, int value) {
    SetString(section, key, std::to_string(value));
}

void IniFile::SetList(const std::string& section, const std::string& key,
                      const std::vector<std::string>& items) {
    SetString(section, key, JoinStrings(items, ListSeparator));
}

// Takes out one entry only. If the key is held twice, Find returns the next one afterwards.
bool IniFile::RemoveKey(const std::string& section, const std::string& key) {
    for (IniSection& candidate : sections_) {
        if (candidate.name != section)
            continue;
        for (auto entry = candidate.entries.begin(); entry != candidate.entries.end(); ++entry) {
            if (entry->key == key) {
                // The erase invalidates the iterator, so the loop must not go on after it.
                candidate.entries.erase(entry);
                return true;
            }
        }
    }
    return false;
}

void IniFile::Clear() {
    sections_.clear();
}
