#pragma once

// The shopping list window. Its window comes with the dialog; until then it opens none.
class ShoplistWindow {
public:
    // Removes its window when it is open.
    void Close() {}
};
