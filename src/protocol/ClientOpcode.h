#pragma once
#include <cstdint>

// The client requests of play: entering, movement, combat, chat, items and containers, and the
// stores' requests. A walk
// step has no opcode of its own: it is WalkStepBase plus the direction (1 to 8).
enum class ClientOpcode : uint8_t {
    EnterGame = 2,
    Talk = 3,
    WalkStepBase = 3,
    Turn = 13,
    MoveThing = 14,
    UseThing = 15,
    ContainerClose = 16,
    Look = 17,
    Attack = 18,
    Logout = 19,
    OpenChannel = 21,
    CloseChannel = 22,
    AddFriend = 23,
    ProbeReply = 25,
    WalkPath = 26,
    PartyAction = 27,
    ChannelListRequest = 28,
    TradeAction = 31,
    CastSpell = 35,
    OutfitWindowRequest = 50,
    GuildWindowRequest = 55,
    ContainerOpcode39 = 39,
    PremiumShopRequest = 59,
    ContainerOpcode74 = 74,
    NobleCoinPurchase = 75,
    DataRequest = 80,
    MonsterBoostPurchase = 81,
    TileAction = 84,
    ItemEdit = 87,
    SpellCursor = 88,
    AnalyzerAction = 91,
    SlotAction = 92,
};

// The walk path's target travels multiplied by these factors; the server divides them out.
constexpr uint32_t WalkPathFactorX = 3;
constexpr uint32_t WalkPathFactorY = 5;
constexpr uint32_t WalkPathFactorZ = 7;
// The attack request ends with this value, which the server checks.
constexpr uint16_t AttackCheckValue = 0x5A17;
