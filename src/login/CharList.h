#pragma once
#include "engine/Texture.h"
#include "world/Outfit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KGUI;
class KWindow;
class LoginStore;
class Protocol;

// One character of the account as the list shows it.
struct CharacterRow {
    std::string name;
    std::string world;
    // The world as the service names it; see CharacterEntry.
    std::string worldId;
    std::string characterClass;
    int id = 0;
    int level = 0;
    // The composed outfit picture; null when the look has no sprite.
    std::shared_ptr<Texture> preview;
    Outfit outfit;
};

// The account's premium line: its text, colour and the x (from the window's left) it ends at.
struct PremiumLine {
    std::string text;
    uint32_t color = 0;
    int right = 0;
    bool operator==(const PremiumLine&) const = default;
};

// The "Character List" window (GUI id 20) of the login screen: the account's characters with
// their previews, the premium time, "Enter Game", "New Character" and "Cancel". The rows live
// in this object and survive the window, which comes and goes.
class CharList {
public:
    static constexpr int WindowId = 20;
    static constexpr int NewCharacterButtonId = 21;
    static constexpr int CancelButtonId = 22;
    static constexpr int EnterGameButtonId = 23;
    static constexpr int ListId = 24;
    static constexpr int Width = 320;
    static constexpr int Height = 347;

    // The window it opens in and the protocol that takes the chosen character's name.
    CharList(LoginStore* store, KWindow& window, Protocol* protocol);
    ~CharList();
    CharList(const CharList&) = delete;
    CharList& operator=(const CharList&) = delete;

    void ClearRows();
    void AddRow(int id, std::string name, std::string world, std::string worldId, const Outfit& outfit,
                std::string characterClass, int level);
    void SetPremiumEnd(int seconds) { premiumEnd = seconds; }
    // Builds the window unless it is open.
    void OpenWindow();
    // Refills the list from the rows, composing each preview anew: the only place previews are
    // composed, so a steady frame composes nothing.
    void FillRows();
    void CloseWindow();
    void OnCancel();
    void OnNewCharacter();
    // Asks for a ticket for the selected character; nothing without one, nor while the store is
    // busy with a request or holds a ticket.
    void EnterGame();
    void DrawPremium();
    // The line for a premium time ending at `premiumEnd`, at `now` (both Unix seconds): an end at
    // or before now is no premium.
    static PremiumLine PremiumLineAt(int premiumEnd, int64_t now);

    const std::vector<std::unique_ptr<CharacterRow>>& Rows() const { return rows; }

private:
    Protocol* protocol;
    KWindow* window;
    KGUI* gui;
    LoginStore* store;
    std::vector<std::unique_ptr<CharacterRow>> rows;
    int premiumEnd = 0;
};
