#pragma once
#include "protocol/EconomyRecords.h"
#include "world/Outfit.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ColorPicker;
class GUIButton;
class GUIDialog;
class GUITab;
class GUITextFrame;
class KWindow;
class OutfitGrid;
class OutfitPreview;

// The "Character Builder" (window 27): the player picks the own character's outfit, hair style
// and beard from the looks the server offers, their palette colours and the outfit's addons,
// sees the look from four sides, learns why a locked choice cannot be saved, and saves the look
// with one request. The server decides what is offered and locked; the window only keeps "Save"
// disabled while a lock stands. The object lives with the game screen and keeps the looks and
// the edited look between openings; the window is built on each opening and belongs to the GUI
// tree. Main thread only.
class OutfitWindow {
public:
    static constexpr int WindowId = 27;
    static constexpr int CloseId = 28;
    static constexpr int SaveId = 29;
    static constexpr int TabsId = 30;
    static constexpr int Width = 800;
    static constexpr int Height = 600;

    // 0 free, 1 premium time, 2 achievement points, 3 quest, task or item, 4 premium shop.
    enum LockCode { Free = 0, NeedsPremium = 1, NeedsAchievements = 2, FromQuest = 3, FromShop = 4 };

    struct LookEntry {
        uint32_t id = 0;
        // Lock code 2: the achievement points required.
        uint16_t value = 0;
        // Outfits only: the number of optional layers.
        uint8_t addonCount = 0;
        uint8_t lockCode = Free;
    };

    // Which colour of the look the palette edits.
    enum ColourTarget { HairColour, BeardColour, SkinIndex, BodyColour, FirstAccent, SecondAccent };

    struct Requests {
        std::function<void(const Outfit&)> setOutfit;
        std::function<void(const std::string&)> openWebPage;
    };

    OutfitWindow(KWindow& window, Requests requests);

    void ClearLooks();
    // Appends a look; a lock code the window does not know becomes free.
    void AddOutfit(LookEntry entry);
    void AddHairStyle(LookEntry entry);
    void AddBeard(LookEntry entry);
    // The server's message: the looks offered, the window opened, the worn look shown (none
    // without an own creature).
    void Show(const OutfitChoices& choices, const Outfit* worn);
    // Builds the window unless it is open.
    void OpenWindow();
    // The look edited; without an outfit the plain look 10 with skin 0.
    void SetCurrentLook(const Outfit& look, bool hasOutfit);
    void SetSelectedColor(ColourTarget target);
    // Each frame after the window is drawn: the grid's state, the preview and the lock reason.
    void OnFrame();
    // The preview's arrows: the next or previous valid addon combination of the outfit.
    void CycleAddons(bool forward);
    void Save();
    // Removes the window when it is open; the chat line gets the keyboard.
    void Close();
    // Removes and deletes the window at once, before this object or the GUI goes.
    void RemoveWindow();

    // The layer masks allowed for an outfit of that many addons, ascending: those holding at most
    // one of the exclusive layers (bit i: layer i).
    static std::vector<uint8_t> GetAddonMasks(int addonCount, uint8_t exclusiveLayers);
    // Why the edited look cannot be saved; empty when it can. shop: the reason is the premium shop.
    std::string LockReason(bool* shop = nullptr) const;

    const Outfit& GetLook() const { return look; }
    ColourTarget GetColourTarget() const { return target; }
    const std::vector<LookEntry>& GetOutfits() const { return outfits; }
    const std::vector<LookEntry>& GetHairStyles() const { return hairStyles; }
    const std::vector<LookEntry>& GetBeards() const { return beards; }

    // The window's controls while it is open, else null.
    GUIDialog* GetDialog() const;
    OutfitGrid* GetGrid() const { return grid; }
    OutfitPreview* GetPreview() const { return preview; }
    ColorPicker* GetPicker() const { return picker; }
    GUITextFrame* GetLockFrame() const { return lockFrame; }
    GUIButton* GetSaveButton() const { return saveButton; }

private:
    void AddTab(GUITab& tab, ColourTarget tabTarget, const std::vector<LookEntry>& shown);
    void ShowInGrid(const std::vector<LookEntry>& shown, int kind);
    int32_t& TargetField();
    // The id the grid picks and marks: the hair or beard id while their colour is edited.
    int32_t& PickedField();
    // The entry of that id, else the list's first, else null.
    static const LookEntry* Matching(const std::vector<LookEntry>& list, uint32_t id);
    // The outfit entry of the look id exactly, or null.
    const LookEntry* SelectedOutfit() const;
    void Forget();

    KWindow& window;
    Requests requests;
    Outfit look;
    ColourTarget target = BodyColour;
    std::vector<LookEntry> outfits;
    std::vector<LookEntry> hairStyles;
    std::vector<LookEntry> beards;
    // The window built while it exists: a message while it is open and not closing leaves it.
    GUIDialog* built = nullptr;
    OutfitPreview* preview = nullptr;
    OutfitGrid* grid = nullptr;
    ColorPicker* picker = nullptr;
    GUITextFrame* lockFrame = nullptr;
    GUIButton* saveButton = nullptr;
};
