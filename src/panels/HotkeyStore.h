#pragma once
#include "login/ChangeSignal.h"

class Options;

// The player's action-bar slots, ten bars of 48, kept with the options. Its slots and the server's
// writes come with the action bar; so far it shows 24 or all 48 slots.
class HotkeyStore {
public:
    explicit HotkeyStore(Options& options) : options(options) {}

    // Shows all 48 slots of a bar instead of 24, or back.
    void ToggleExpanded();

    ChangeSignal changed;

private:
    Options& options;
};
