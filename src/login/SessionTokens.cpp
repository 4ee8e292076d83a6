/*
 * Keeps the remembered tokens in an in-memory ini file that mirrors the one on disk. The
 * constructor loads it once; List and HasAny then answer from memory, while Set and Remove change
 * memory first and save after.
 */
#include "login/SessionTokens.h"

#include "platform/Folders.h"
#include "settings/ConfigDirectory.h"

namespace {

const char Section[] = "tokens";
const char FileName[] = "/sessions.ini";

} // namespace

// `disk_` is built from `folder_`, so `folder_` must stay declared before it.
SessionTokens::SessionTokens() : folder_(GetConfigDirectory()), disk_(folder_ + FileName) {
    if (folder_.empty())
        return;
    CreatePrivateFolder(folder_);
    disk_.Load(file_);
}

void SessionTokens::Set(const std::string& loginName, const std::string& token) {
    file_.SetString(Section, loginName, token);
    Save();
}

void SessionTokens::Remove(const SessionEntry& entry) {
    file_.RemoveKey(Section, entry.loginName);
    Save();
}

std::vector<SessionEntry> SessionTokens::List() const {
    std::vector<SessionEntry> entries;
    for (auto& [loginName, token] : file_.GetSection(Section))
        entries.push_back({loginName, token});
    return entries;
}

bool SessionTokens::HasAny() const {
    return !file_.GetSection(Section).empty();
}

void SessionTokens::Save() {
    if (folder_.empty())
        return;
    // Made again at each save, as the folder may have gone since the start.
    CreatePrivateFolder(folder_);
    disk_.Save(file_);
}
