// Player status messages read straight from the dispatcher; without a game screen each is read
// whole and changes nothing.
//  26 buffs and conditions
//  27 party
//  38 action list
#include "protocol/FieldBlock.h"
#include "protocol/GameScreenPort.h"
#include "protocol/KeptRecords.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

namespace {

constexpr uint64_t MsPerSecond = 1000;

namespace PartyMode {
constexpr int State = 0;
constexpr int Left = 1;
} // namespace PartyMode

// The action list ends at one of these ids; the first also opens the window unless asked quietly.
constexpr int ActionListOpens = 0xFFFF;
constexpr int ActionListEnds = 0xFFFE;

} // namespace

// u8 count; count x u16 condition; u8 count; count x {u8 id; string name; u32 elapsed seconds;
// u32 duration seconds; u8 kind; u16 icon}. Replaces every condition and buff;
// condition 0 and nameless buffs are read and dropped, lists cut short end with the message.
void Protocol::ParseBuffs(NetMessage& message) {
    // Both lists are kept from one message to the next, so a message reuses their room.
    buffConditions.clear();
    int conditionCount = message.GetByte();
    for (int i = 0; i < conditionCount && message.GetRemaining() > 0; ++i) {
        int condition = message.GetU16();
        if (condition != 0)
            buffConditions.push_back(condition);
    }
    size_t kept = 0;
    int count = message.GetByte();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        if (kept == buffEntries.size())
            buffEntries.emplace_back();
        Buff& buff = buffEntries[kept];
        buff.id = message.GetByte();
        message.ReadString(buff.name);
        ReadFieldRun<11>(message, [&buff](auto& in) {
            buff.elapsedMs = in.GetU32() * MsPerSecond;
            buff.durationMs = in.GetU32() * MsPerSecond;
            buff.kind = in.GetByte();
            buff.icon = in.GetU16();
        });
        if (!buff.name.empty())
            ++kept;
    }
    buffEntries.resize(kept);
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->ReplaceConditionsAndBuffs(buffConditions, buffEntries);
}

// u8 mode. Mode 1: the player left the party. Mode 0: u8 members sharing; u8 party size; u8
// sharing on; float bonus factor; u8 count; count x {u16 icon sprite; string name; u16 level; u8
// health percent; u8 mana percent; u16 x; u16 y; u8 z}. Any other mode carries
// nothing.
void Protocol::ParseParty(NetMessage& message) {
    int mode = message.GetByte();
    if (mode == PartyMode::Left) {
        if (GameScreenPort* screen = host.GetGameScreen())
            screen->LeaveParty();
        return;
    }
    if (mode != PartyMode::State)
        return;
    PartySharing sharing;
    sharing.sharing = message.GetByte();
    sharing.size = message.GetByte();
    sharing.on = message.GetByte() != 0;
    sharing.bonus = message.GetFloat();
    // Kept from one message to the next, names and all, so a message reuses their room.
    KeptRecords members(partyMembers);
    int count = message.GetByte();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PartyMember& member = members.Next();
        member.iconSprite = message.GetU16();
        message.ReadString(member.name);
        ReadFieldRun<9>(message, [&member](auto& in) {
            member.level = in.GetU16();
            member.healthPercent = in.GetByte();
            member.manaPercent = in.GetByte();
            member.x = in.GetU16();
            member.y = in.GetU16();
            member.z = in.GetByte();
        });
    }
    members.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->SetParty(partyMembers, sharing);
}

// u8 clear flag; then entries {u16 id; string name; u16 mana cost; u8 magic level; u16 cooldown;
// u8 list (0 support, 1 offensive); u8 premium; string description; u8 aim with cursor; u8 target}
// until the id 0xFFFE, or 0xFFFF, which
// also opens the window unless the request was quiet. Only 0xFFFF answers the quiet request.
// A list cut short ends with the message and opens nothing.
void Protocol::ParseActionWindow(NetMessage& message) {
    bool clear = message.GetByte() != 0;
    // Kept from one message to the next, names and all, so a message reuses their room.
    KeptRecords actions(actionRecords);
    bool open = false;
    while (message.GetRemaining() > 0) {
        int id = message.GetU16();
        if (id == ActionListEnds)
            break;
        if (id == ActionListOpens) {
            open = !actionWindowRequest;
            actionWindowRequest = false;
            break;
        }
        ActionRecord& action = actions.Next();
        action.id = id;
        message.ReadString(action.name);
        ReadFieldRun<7>(message, [&action](auto& in) {
            action.manaCost = in.GetU16();
            action.magicLevel = in.GetByte();
            action.cooldown = in.GetU16();
            action.offensive = in.GetByte() != 0;
            action.premium = in.GetByte() != 0;
        });
        message.ReadString(action.description);
        ReadFieldRun<2>(message, [&action](auto& in) {
            action.aimWithCursor = in.GetByte() != 0;
            action.target = in.GetByte() != 0;
        });
    }
    actions.Finish();
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->UpdateActions(clear, actionRecords, open);
}
