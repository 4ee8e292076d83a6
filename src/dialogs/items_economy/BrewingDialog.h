#pragma once
#include "protocol/BrewingRecord.h"
#include "protocol/WindowRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GUIButton;
class GUIControl;
class GUIProgressBar;
class GUISelect;
class GUISpinner;
class GUIText;
class ItemSlot;
class KWindow;
class Thing;

// The "Brewing" window: the player picks a recipe, one of five potion sizes and an amount, and
// sees the bottles and ingredients that takes against what is held (a short one is marked);
// "Start brewing" asks the server to brew, which then reports the brew running (the bar fills
// over amount times the seconds of one potion, and the button reads "Cancel", collecting the
// brew) or ended. The recipes come with the window; at most 255, as one message holds them.
// Lives as long as the game screen; main thread only.
class BrewingDialog {
public:
    static constexpr int WindowId = 324;
    static constexpr int ListId = 325;
    static constexpr int StartId = 326;
    static constexpr int SpinnerId = 327;
    static constexpr int MaxId = 328;
    static constexpr int ProgressId = 329;
    static constexpr int CloseId = 331;
    static constexpr int Sizes = 5;
    static constexpr int Slots = 6;
    // The size buttons, then the ingredient slots: a range of ids no other window or control
    // uses (the fixed ids stay below 1000, container windows take 20000 to 20508 and chat
    // channels take ids made at run time), so that no search by id finds one of them for another.
    static constexpr int FirstSizeId = 21000;
    static constexpr int FirstSlotId = FirstSizeId + Sizes;
    static constexpr int LastSlotId = FirstSlotId + Slots - 1;
    // Size i is brewed into this bottle + 3 i, whose number is also its button's picture.
    static constexpr int FirstBottle = 1934;
    static constexpr int BottleStep = 3;
    static constexpr int MaxAmount = 1000;

    struct Requests {
        // Size index, recipe number (from 1) and amount.
        std::function<void(int size, int recipe, int amount)> brew;
        std::function<void()> collect;
        // A line from "Server" in the chat.
        std::function<void(const std::string& text)> serverLine;
    };

    // clock: milliseconds, 64 bits: the longest brew a server can announce lasts 193 days.
    BrewingDialog(KWindow& window, Requests requests, std::function<uint64_t()> clock);
    ~BrewingDialog();
    BrewingDialog(const BrewingDialog&) = delete;
    BrewingDialog& operator=(const BrewingDialog&) = delete;

    // Takes the recipes and what the player holds; builds the window unless it is open, then
    // shows the first recipe's needs.
    void OpenWindow(PlayerBrewingData data);
    // Removes the window and forgets the recipes.
    void Close();
    // Only while the window is open: a brew starts (keeping a running one's times) or ends.
    void SetBrewingState(bool active, int amount, int secondsPerPotion);
    // The slots for the recipe with the selected size and amount.
    void ShowRecipe(int recipe);
    // The spinner to the most the held bottles and ingredients allow.
    void ComputeMax();
    // The start button: collects a running brew, or sends a new one.
    void Start();

    bool IsOpen() const;
    bool IsBrewing() const { return startTime != 0 || endTime != 0; }
    uint64_t GetStartTime() const { return startTime; }
    uint64_t GetEndTime() const { return endTime; }
    const PlayerBrewingData& GetData() const { return data; }
    // The index of the toggled size button; Sizes when none.
    int SelectedSize() const;
    const Thing& GetSlotThing(int slot) const { return *things[static_cast<size_t>(slot)]; }

private:
    void Build();
    // Each returns its row's label.
    GUIText* BuildSizeRow(GUIControl& dialog, int left, int top);
    GUIText* BuildIngredients(GUIControl& dialog, int left, int top);
    uint32_t Held(int itemId) const;
    void ShowProgress(GUIProgressBar& bar);
    void SetControlsEnabled(bool enabled);

    KWindow& window;
    Requests requests;
    std::function<uint64_t()> clock;
    PlayerBrewingData data;
    std::array<std::unique_ptr<Thing>, Slots> things;
    uint64_t startTime = 0;
    uint64_t endTime = 0;
};
