#pragma once
#include "gamescreen/ChatSystem.h"

#include <functional>

class GameScreen;
class Options;
class Protocol;

// The chat's hooks wired to the running game: the program's window, options and protocol, which
// outlive every screen, the current game screen's map and panel (none between two game screens),
// the screen texts, the wall clock.
ChatHooks GameChatHooks(KWindow& window, Options& options, std::function<Protocol*()> protocol,
                        std::function<GameScreen*()> screen);
