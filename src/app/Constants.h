#pragma once
#include <random>

// Texts and objects shared by the whole client, built before main.

// Build tags of crash reports; the hash is also shown in the about window. An empty text is
// not set as a tag.
inline constexpr const char* BuildRevision = "811----5cd08425";
inline constexpr const char* BuildHash = "5cd08425";
inline constexpr const char* BuildTag = "";

// Chat channels every part that posts a line refers to.
inline constexpr const char* ChannelMain = "Main";
inline constexpr const char* ChannelWorld = "World";
inline constexpr const char* ChannelTrade = "Trade";
inline constexpr const char* ChannelNpc = "NPC";
inline constexpr const char* ChannelLog = "Log";

// Random engines with the generator's default seed 5489. The first two are never seeded
// again, so they draw the same sequence in every run; the enchanting animation seeds its own
// from Clock::Now each time one is built.
extern std::mt19937 MapShakeRandom;
extern std::mt19937 OutfitOffsetRandom;
extern std::mt19937 EnchantingAnimationRandom;
