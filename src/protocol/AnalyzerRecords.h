#pragma once
#include "stores/HuntAnalyzerSession.h"
#include "stores/PartyAnalyzerSession.h"

class NetMessage;

// The analyzer message's records. Varints are unsigned LEB128; every loop also stops at the end
// of the message, and the sessions' own bounds drop what goes beyond them.

// u8 present; when not 0: varint total, varint minute, u8 n, n varints (the first 60 kept).
void ReadAnalyzerSeries(AnalyzerSeries& out, NetMessage& message);
// u8 kind; varint value; varint id (low 32 bits); string name.
AnalyzerUpdate ReadAnalyzerUpdate(NetMessage& message);
// varint start; varint end; series experience, damage, healing, loot, supplies; varint n,
// n x {string name, varint count}; varint m, m x {u16 item, varint count}.
void ReadHuntAnalyzerSession(HuntAnalyzerSession& out, NetMessage& message);
// varint start; varint end; series loot, supplies; u8 n, n x {string name; series loot,
// supplies, damage, healing}.
void ReadPartyAnalyzerSession(PartyAnalyzerSession& out, NetMessage& message);
