#pragma once
#include "dialogs/GameDialogs.h"
#include "gamescreen/GameScreen.h"

// The game screen's dialogs as the program makes them, for tests that look inside them.
inline GameDialogs& DialogsOf(GameScreen& screen) {
    return static_cast<GameDialogs&>(*screen.dialogs);
}
