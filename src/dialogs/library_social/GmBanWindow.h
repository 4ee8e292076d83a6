#pragma once
#include "protocol/SocialRecords.h"

// The game masters' "Banish Player" window. Its controls come with the dialog; until then it
// keeps whether the server asked to open it and the last ban record the server sent, which the
// window shows when it is drawn.
class GmBanWindow {
public:
    void OpenWindow() { open = true; }
    // Keeps the record; opens nothing.
    void SetRecord(const BanRecord& given) { record = given; }

    bool open = false;
    BanRecord record;
};
