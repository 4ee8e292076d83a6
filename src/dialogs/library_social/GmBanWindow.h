#pragma once

// The game masters' "Banish Player" window. Its controls come with the dialog; until then it
// keeps whether the server asked to open it.
class GmBanWindow {
public:
    void OpenWindow() { open = true; }

    bool open = false;
};
