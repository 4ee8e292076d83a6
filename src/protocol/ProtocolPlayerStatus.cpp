// Player status messages read straight from the dispatcher.
//  26 buffs and conditions
#include "protocol/GameScreenPort.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

namespace {

constexpr uint64_t MsPerSecond = 1000;

} // namespace

// u8 count; count x u16 condition; u8 count; count x {u8 kind; string name; u32 elapsed seconds;
// u32 duration seconds; u8 colour category; u16 value}. Replaces every condition and buff;
// condition 0 and nameless buffs are read and dropped, lists cut short end with the message.
void Protocol::ParseBuffs(NetMessage& message) {
    std::vector<int> conditions;
    int conditionCount = message.GetByte();
    for (int i = 0; i < conditionCount && message.GetRemaining() > 0; ++i) {
        int condition = message.GetU16();
        if (condition != 0)
            conditions.push_back(condition);
    }
    std::vector<Buff> buffs;
    int count = message.GetByte();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        Buff buff;
        buff.kind = message.GetByte();
        buff.name = message.GetString();
        buff.elapsedMs = message.GetU32() * MsPerSecond;
        buff.durationMs = message.GetU32() * MsPerSecond;
        buff.colourCategory = message.GetByte();
        buff.value = message.GetU16();
        if (!buff.name.empty())
            buffs.push_back(std::move(buff));
    }
    if (GameScreenPort* screen = host.GetGameScreen())
        screen->ReplaceConditionsAndBuffs(conditions, buffs);
}
