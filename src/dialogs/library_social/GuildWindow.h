#pragma once

// The "Guild Management" window. Its controls come with the dialog; until then it keeps its
// waiting flag, which each guild request sets and the server's acknowledgement clears.
class GuildWindow {
public:
    // Removes its window when it is open.
    void Close() {}

    bool waiting = false;
};
