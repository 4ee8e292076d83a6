// Requests of combat and spells.
//  18 attack and follow targets
//  35 cast spell
//  88 spell cursor: cancel, cast at
#include "protocol/ClientOpcode.h"
#include "protocol/Protocol.h"

namespace {

constexpr int SpellCursorCancel = 0;
constexpr int SpellCursorCast = 1;

} // namespace

// u32 attack target; u32 follow target (0 none, 1 unchanged); u16 check value.
void Protocol::SendAttack(uint32_t attack, uint32_t follow) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::Attack));
    message.AddU32(static_cast<int>(attack));
    message.AddU32(static_cast<int>(follow));
    message.AddU16(AttackCheckValue);
    QueueRequest(message);
}

// u16 spell id; string spell words; u8 flag of the action-bar slot.
void Protocol::SendCastSpell(int spell, const std::string& words, int flag) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::CastSpell));
    message.AddU16(spell);
    message.AddString(words);
    message.AddByte(flag);
    QueueRequest(message);
}

// u8 0.
void Protocol::SendSpellCursorCancel() {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::SpellCursor));
    message.AddByte(SpellCursorCancel);
    QueueRequest(message);
}

// u8 1; u8 dx; u8 dy: the target relative to the own creature.
void Protocol::SendSpellCursorCast(int dx, int dy) {
    NetMessage message;
    message.AddByte(static_cast<int>(ClientOpcode::SpellCursor));
    message.AddByte(SpellCursorCast);
    message.AddByte(dx);
    message.AddByte(dy);
    QueueRequest(message);
}
