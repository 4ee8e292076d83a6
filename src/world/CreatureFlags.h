#pragma once
#include <cstdint>

// Creature flag bits from the server as the world model reads them.
namespace CreatureFlag {
// Lets others pass unless the creature is also a non-player character.
inline constexpr uint32_t Passable = 0x8;
// A non-player character: the hover cursor over it, always blocks, left out of the spell area's
// creature marks, greeted by a click rather than attacked.
inline constexpr uint32_t Npc = 0x10;
// Out of hit tests and name drawing, and never blocks.
inline constexpr uint32_t Hidden = 0x20;
inline constexpr uint32_t Player = 0x40;
// Fights: listed in the battle list.
inline constexpr uint32_t Monster = 0x80;
inline constexpr uint32_t Enraged = 0x200;
inline constexpr uint32_t Elite = 0x800;
// Left out of the battle list unless the player holds Shift.
inline constexpr uint32_t Unlisted = 0x400000;
// Either bit lets others walk through.
inline constexpr uint32_t WalkThrough = 0x600000;
} // namespace CreatureFlag
