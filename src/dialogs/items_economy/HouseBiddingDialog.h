#pragma once

// The "House Bidding" window. Its window comes with the dialog; until then it opens none.
class HouseBiddingDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
