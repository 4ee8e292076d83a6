#pragma once

// The "No Guild" window with the guilds to join. Its window comes with the dialog; until then it
// opens none.
class NoGuildDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
