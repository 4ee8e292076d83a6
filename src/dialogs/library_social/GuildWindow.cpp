#include "dialogs/library_social/GuildWindow.h"

#include <algorithm>

void GuildWindow::SetGuild(const GuildData& guild) {
    name = guild.name;
    message = guild.message;
    permission = guild.permission;
    ranks = guild.ranks;
    wars = guild.wars;
    members.resize(guild.members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const GuildMemberRecord& record = guild.members[i];
        Member& member = members[i];
        member.name = record.name;
        member.title = record.title;
        member.id = record.id;
        member.rankId = record.rankId;
        auto rank = std::find_if(ranks.begin(), ranks.end(),
                                 [&record](const GuildRankRecord& rank) { return rank.id == record.rankId; });
        if (rank != ranks.end()) {
            member.rankName = rank->name;
            member.order = rank->order;
        } else {
            member.rankName = InvitedRank;
            member.order = InvitedOrder;
        }
    }
}
