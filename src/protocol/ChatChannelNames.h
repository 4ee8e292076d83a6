#pragma once

// The chat channels that the chat, the game screen and every part that posts or sends a line
// refer to by name; the server names them the same.
inline constexpr const char* ChannelMain = "Main";
inline constexpr const char* ChannelWorld = "World";
inline constexpr const char* ChannelTrade = "Trade";
inline constexpr const char* ChannelNpc = "NPC";
inline constexpr const char* ChannelLog = "Log";
