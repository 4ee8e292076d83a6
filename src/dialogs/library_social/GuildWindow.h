#pragma once

// The "Guild Management" window. Its window comes with the dialog; until then it opens none.
class GuildWindow {
public:
    // Removes its window when it is open.
    void Close() {}
};
