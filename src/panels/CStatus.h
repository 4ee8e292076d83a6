#pragma once
#include "panels/SideWindow.h"
#include "panels/StatusRows.h"

#include <array>
#include <cstdint>

class GUIButton;
class Options;
class PlayerStore;
class Protocol;

// The "Abilities" side window: a scrolling list of the player's figures in two tabs, "Skills"
// (health, mana, level, experience, stamina, training and the skills, with bars) and "Stats"
// (the combat figures as text), every row with a tooltip area. Its figures are the player
// store's, read at every drawing. A small
// button beside the stamina row asks the server to pause or resume the stamina boost.
class CStatus : public SideWindow {
public:
    static constexpr int MinHeight = 119;
    static constexpr int MaxHeight = 407;
    static constexpr int StaminaPausedSprite = 9;
    static constexpr int StaminaActiveSprite = 13706;

    // The stamina request leaves through the protocol; none without one.
    CStatus(int windowId, PlayerStore& store, Options& options, Protocol* protocol);

    // Takes the figures from the player store.
    void InternalUpdate() override;
    // Places the tabs and sets the scroll bar's range for the dialog's size.
    void Relayout() override;
    // Shows the "Stats" tab (true) or the "Skills" tab.
    void ShowTab(bool stats);
    bool IsStatsTab() const { return statsTab; }

    // Health and mana as the player store holds them now.
    int GetHealth() const;
    int GetMaxHealth() const;
    int GetMana() const;
    int GetMaxMana() const;
    // Black with an alpha of 30 to 40, drawn again whenever health or mana changes; the game
    // screen's bars beside the map share it.
    uint32_t GetBarBackground() const { return barBackground; }
    // The rows of the shown tab at the dialog's width.
    std::vector<StatusRow> ShownRows() const;

    GUIButton* GetStaminaButton() const { return staminaButton; }

protected:
    void InternalInitialize() override;
    void SetMinimized(bool value) override;
    int UpdateScroll() override;
    void InternalRender() override;

private:
    void DrawRow(const StatusRow& row, int rowX, int& rowY);
    void SetRowTooltip(const StatusRow& row, int rowX, int rowY);
    void RollBarBackground();
    void UpdateStaminaButton();

    PlayerStore& store;
    Options& options;
    Protocol* protocol;
    // Health and mana at the last update, to see them change.
    int32_t shownHealth = 0;
    int32_t shownMana = 0;
    uint32_t barBackground = 0;
    bool statsTab = false;
    GUIButton* skillsButton = nullptr;
    GUIButton* statsButton = nullptr;
    GUIButton* staminaButton = nullptr;
};
