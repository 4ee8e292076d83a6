#pragma once
#include "protocol/SocialRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// The "Guild Management" window's data: the server's guild, replaced whole by every guild
// message. Its controls come with the dialog; until then it keeps the data, whether the server
// asked to open it, and its waiting flag, which each guild request sets and the server's
// acknowledgement clears. Each list holds at most 255 entries, as one message carries.
class GuildWindow {
public:
    // A member as the window lists it: the name and order of its rank, looked up when it
    // arrives; a member whose rank is not known is "(Invited)" and sorts last.
    struct Member {
        std::string name;
        std::string title;
        std::string rankName;
        uint32_t id = 0;
        uint32_t rankId = 0;
        int order = 0;
    };
    static constexpr const char* InvitedRank = "(Invited)";
    static constexpr int InvitedOrder = 1000;

    // Replaces the guild whole, copying into the room the lists and their strings keep; each
    // member finds its rank (the first of that id).
    void SetGuild(const GuildData& guild);
    // Each guild message opens the window, or refreshes it when open.
    void OpenWindow() { open = true; }
    void Close() { open = false; }

    std::string name;
    std::string message;
    int permission = 0;
    std::vector<GuildRankRecord> ranks;
    std::vector<Member> members;
    std::vector<GuildWarRecord> wars;
    bool open = false;
    bool waiting = false;
};
