#pragma once

// The "Item Market" window. Its window comes with the dialog; until then it opens none.
class MarketWindow {
public:
    // Removes its window when it is open.
    void Close() {}
};
