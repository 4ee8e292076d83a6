#pragma once
class GameScreen;
class HotkeyStore;
class Options;

// The action bar with its cooldowns. Its bar comes with the action bar.
class Actionbox {
public:
    Actionbox(GameScreen&, HotkeyStore&, Options&) {}
};
