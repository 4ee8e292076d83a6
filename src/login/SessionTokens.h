#pragma once
#include "settings/ConfigFile.h"
#include "settings/IniFile.h"

#include <string>
#include <vector>

struct SessionEntry {
    std::string loginName;
    std::string token;
};

// The remembered logins, section "tokens" of sessions.ini in the configuration folder: one
// login name=session token line each, in the order they were first added. Every change is
// written at once. The file holds live tokens, so it and its folder are owner-only. A file that
// cannot be read gives an empty list and is kept (moved aside at the first save); failures
// are said once on standard error, and the change then lives in memory only.
class SessionTokens {
public:
    SessionTokens();

    void Set(const std::string& loginName, const std::string& token);
    void Remove(const SessionEntry& entry);
    std::vector<SessionEntry> List() const;
    bool HasAny() const;
    void Save();

private:
    // Empty when there is no configuration folder; nothing is read or written then.
    std::string folder_;
    ConfigFile disk_;
    IniFile file_;
};
