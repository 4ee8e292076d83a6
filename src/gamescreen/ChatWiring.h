#pragma once
#include "gamescreen/ChatSystem.h"

// The chat's hooks wired to the running game: Main's window, options and protocol, the game
// screen's map and panel, the screen texts, the wall clock.
ChatHooks GameChatHooks();
