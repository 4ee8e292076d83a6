#pragma once
#include "protocol/WindowRecords.h"

// The "Trade Item" window that asks how many to buy or sell. Its controls come with the dialog;
// until then it keeps the offer and whether it is open.
class TradeAmountDialog {
public:
    void OpenWindow(const TradeAmountOffer& given) {
        offer = given;
        open = true;
    }
    void Close() { open = false; }

    TradeAmountOffer offer;
    bool open = false;
};
