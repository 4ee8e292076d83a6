#pragma once

// The "House Management" window. Its window comes with the dialog; until then it opens none.
class HouseWindow {
public:
    // Removes its window when it is open.
    void Close() {}
};
