#include "login/SessionTokens.h"

#include "app/ConfigDirectory.h"
#include "platform/Folders.h"

namespace {

const char kSection[] = "tokens";
const char kFileName[] = "/sessions.ini";

} // namespace

SessionTokens::SessionTokens() : folder_(GetConfigDirectory()), disk_(folder_ + kFileName) {
    if (folder_.empty())
        return;
    CreatePrivateFolder(folder_);
    disk_.Load(file_);
}

void SessionTokens::Set(const std::string& loginName, const std::string& token) {
    file_.SetString(kSection, loginName, token);
    Save();
}

void SessionTokens::Remove(const SessionEntry& entry) {
    file_.RemoveKey(kSection, entry.loginName);
    Save();
}

std::vector<SessionEntry> SessionTokens::List() const {
    std::vector<SessionEntry> entries;
    for (auto& [loginName, token] : file_.GetSection(kSection))
        entries.push_back({loginName, token});
    return entries;
}

bool SessionTokens::HasAny() const {
    return !file_.GetSection(kSection).empty();
}

void SessionTokens::Save() {
    if (folder_.empty())
        return;
    CreatePrivateFolder(folder_);
    disk_.Save(file_);
}
