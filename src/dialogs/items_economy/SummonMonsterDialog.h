#pragma once
#include "protocol/EconomyRecords.h"

#include <functional>
#include <string>
#include <vector>

class GUISelect;
class KWindow;

// The "Summon Monster" window: the monsters the server offers, each with its mana cost, and
// "Summon" (also Enter) asking for the chosen one. The list fills the window once and is not
// kept; a list arriving while the window is open changes nothing. One message holds at most 255
// monsters. Lives as long as the game screen; main thread only.
class SummonMonsterDialog {
public:
    static constexpr int WindowId = 180;
    static constexpr int ListId = 181;
    static constexpr int SummonId = 182;
    static constexpr int CancelId = 183;

    struct Requests {
        std::function<void(const std::string& monster)> summon;
    };

    SummonMonsterDialog(KWindow& window, Requests requests);
    ~SummonMonsterDialog();
    SummonMonsterDialog(const SummonMonsterDialog&) = delete;
    SummonMonsterDialog& operator=(const SummonMonsterDialog&) = delete;

    // Builds the window with these monsters unless it is open; true when it was built.
    bool OpenWindow(const std::vector<SummonEntry>& monsters);
    void Close();
    // Asks for the chosen monster (the empty name without one), then closes.
    void Summon();
    bool IsOpen() const;
    // The open window's monster list, or null.
    GUISelect* FindList() const;

private:
    KWindow& window;
    Requests requests;
};
