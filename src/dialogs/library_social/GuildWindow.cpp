#include "dialogs/library_social/GuildWindow.h"

void GuildWindow::SetGuild(const std::string& guildName, const std::string& channelMessage, int ownPermission) {
    name = guildName;
    message = channelMessage;
    permission = ownPermission;
    ranks.clear();
    members.clear();
    wars.clear();
}

void GuildWindow::AddMember(uint32_t id, const std::string& memberName, const std::string& title, uint32_t rankId) {
    Member member{memberName, title, InvitedRank, id, rankId, InvitedOrder};
    for (const GuildRankRecord& rank : ranks) {
        if (rank.id == rankId) {
            member.rankName = rank.name;
            member.order = rank.order;
            break;
        }
    }
    members.push_back(std::move(member));
}
