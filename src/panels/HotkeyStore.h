#pragma once
class Options;

// The player's action-bar slots, ten bars of 48, kept with the options. Its slots and the server's
// writes come with the action bar.
class HotkeyStore {
public:
    explicit HotkeyStore(Options&) {}
};
