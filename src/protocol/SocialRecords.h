#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the social messages carry for the game masters' tools and the guild windows, read whole
// before any window sees it.

// One character of the game masters' online list.
struct OnlineListRow {
    std::string name;
    int level = 0;
    uint32_t idleSeconds = 0;
    uint32_t onlineMinutes = 0;
};

// The online list shows at most this many rows, over all the messages that fill it; a message's
// rows beyond it are read and dropped.
inline constexpr int MaxOnlineListRows = 2000;

// The ban tool's answer about one character.
struct BanRecord {
    std::string comment;
    std::string days;
    // The status line; empty while no answer has come.
    std::string status;
    bool banned = false;
};

// One rank of the guild: permission 0 member, 1 vice-leader, 2 leader; order 0 at the top.
struct GuildRankRecord {
    uint32_t id = 0;
    int permission = 0;
    int order = 0;
    std::string name;
};

// One member as the server sends it; rank id 0 is a member invited and holding no rank yet.
struct GuildMemberRecord {
    uint32_t id = 0;
    uint32_t rankId = 0;
    std::string name;
    std::string title;
};

// One war of the guild; "Not accepted" as status marks a war declared that can be accepted.
struct GuildWarRecord {
    uint32_t id = 0;
    std::string title;
    std::string status;
    bool loyaltyCode = false;
    uint32_t lossFee = 0;
};

// The guild message whole. Each list holds at most 255 entries, as its count is one byte.
struct GuildData {
    std::string name;
    std::string message;
    // The player's own permission in the guild.
    int permission = 0;
    std::vector<GuildRankRecord> ranks;
    std::vector<GuildMemberRecord> members;
    std::vector<GuildWarRecord> wars;
};

// One guild a player without a guild may join. A list holds at most 255, as its count is one
// byte.
struct GuildListEntry {
    uint32_t id = 0;
    std::string name;
};
