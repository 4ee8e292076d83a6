// The guild window's requests: each guild management request leaves through the protocol, and
// kicking, leaving and the wars ask the player first.
#include "dialogs/GameDialogs.h"

#include "dialogs/library_social/NoGuildDialog.h"
#include "protocol/Protocol.h"
#include "world/Creature.h"
#include "world/LocalPlayer.h"
#include "world/Map.h"

// Builds the callbacks through which the guild window acts. Those that send are set only when
// there is a protocol, while the confirmation, player name and dialog closing callbacks are filled
// in either way. The lambdas hold raw pointers to the protocol, the map or this object, so these
// must outlive the window that keeps them.
GuildWindow::Requests GameDialogs::GuildWindowRequests() {
    GuildWindow::Requests requests;
    if (Protocol* protocol = parts.protocol) {
        requests.setMessage = [protocol](const std::string& text) { protocol->SendGuildSub1(text); };
        requests.invite = [protocol](const std::string& name) { protocol->SendGuildInvite(name); };
        requests.kick = [protocol](uint32_t member) { protocol->SendGuildKick(member); };
        requests.setTitle = [protocol](uint32_t member, const std::string& title, uint32_t rank) {
            protocol->SendGuildSetTitle(member, title, rank);
        };
        requests.createRank = [protocol](int permission, const std::string& name) {
            protocol->SendGuildSub10(permission, name);
        };
        requests.removeRank = [protocol](uint32_t rank) { protocol->SendGuildSub11(rank); };
        requests.moveRank = [protocol](uint32_t rank, int step) {
            protocol->SendGuildChangeRank(rank, step);
        };
        requests.declareWar = [protocol](const std::string& opponent, uint32_t days, uint32_t fee,
                                         bool loyalty) {
            // The flag leaves as a number: true is sent as 1 and false as 0.
            protocol->SendGuildDeclareWar(opponent, days, fee, loyalty ? 1 : 0);
        };
        requests.acceptWar = [protocol](uint32_t war) { protocol->SendGuildAcceptWar(war); };
        requests.endWar = [protocol](uint32_t war) { protocol->SendGuildEndWar(war); };
    }
    requests.confirm = parts.confirm;
    Map* map = &parts.map;
    // The creature is looked up on each call, not captured, because it can be absent or replaced.
    // Without one the name is empty.
    requests.playerName = [map] {
        const Creature* own = map->GetLocalPlayer().GetCreature();
        return own ? own->GetName() : std::string();
    };
    requests.closeNoGuildDialog = [this] {
        // Tested when called, so the callback does nothing if the dialog does not exist at that
        // moment.
        if (noGuildDialog)
            noGuildDialog->Close();
    };
    return requests;
}
