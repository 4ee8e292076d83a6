#pragma once
#include "panels/DialogControls.h"
#include "panels/SideWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AnalyzerSession;
class GUIButton;
class PlayerStore;
class Protocol;

// One row of an analyzer window's list.
struct AnalyzerRow {
    enum Kind { Value, Header, Count, Gap };
    Kind kind = Value;
    // The label of a value row, the text of a header or of a count row ("3x Rat").
    std::string label;
    std::string value;
    // Sprite left of a value row's label; 0 for none.
    int icon = 0;

    bool operator==(const AnalyzerRow&) const = default;
};

// The side windows of the hunt and party analyzers: a scrollable list of labelled values drawn
// from the player store's session every frame, and a menu (from the title bar's button or a right
// click) to start, reset or end the session on the server and to copy its report to the
// clipboard. The close button hides the window; the game screen shows it again.
class BaseAnalyzerWindow : public SideWindow {
public:
    static constexpr int MenuButtonSprite = 892;
    static constexpr int MenuWidth = 140;
    static constexpr int MenuRowHeight = 24;
    // A menu opened this near the screen's right edge opens left of the click.
    static constexpr int MenuRightRoom = 160;
    static constexpr int ScrollStep = 3;
    // A value row takes two lines in a window narrower than this.
    static constexpr int NarrowWidth = 200;
    static constexpr int RowHeight = 20;
    static constexpr int NarrowRowHeight = 40;
    static constexpr int HeaderHeight = 20;
    static constexpr int CountRowHeight = 15;
    static constexpr int GapHeight = 5;
    static constexpr uint32_t ValueColour = 0xffaac8c8;
    static constexpr uint32_t HeaderColour = 0xffb4b4b4;
    static constexpr int DurationIcon = 14440;
    static constexpr int LootIcon = 14327;
    static constexpr int SuppliesIcon = 14381;
    static constexpr int ProfitIcon = 14467;
    static constexpr int LossIcon = 14489;
    static constexpr int DamageIcon = 14415;
    static constexpr int HealingIcon = 14335;
    static constexpr int ExperienceIcon = 14416;
    enum MenuItem { MenuStart = 1, MenuEnd = 2, MenuCopy = 3 };

    // The protocol may be null (nothing is sent).
    BaseAnalyzerWindow(int windowId, PlayerStore& player, Protocol* protocol, int menuId);

    // The rows shown at `now` (Unix seconds).
    virtual std::vector<AnalyzerRow> Rows(uint64_t now) const = 0;
    // The menu's rows for the session as it is.
    std::vector<PopupMenuRow> MenuRows() const;
    // Opens the menu for a click at (x, y).
    void OpenMenu(int x, int y);
    // The height the rows take in a dialog of that width.
    static int RowsHeight(const std::vector<AnalyzerRow>& rows, int dialogWidth);

    void InternalUpdate() override;
    void Relayout() override;

    GUIButton* menuButton = nullptr;

protected:
    // The session the window shows; null without one.
    virtual const AnalyzerSession* Session() const = 0;
    // A copy of the session for the clipboard, taken when the menu opens.
    virtual std::shared_ptr<const AnalyzerSession> CopySession() const = 0;
    virtual void SendStart() = 0;
    virtual void SendEnd() = 0;

    void InternalInitialize() override;
    int UpdateScroll() override;
    void InternalRender() override;
    void OnRightClick(int x, int y) override { OpenMenu(x, y); }

    PlayerStore& player;
    Protocol* protocol;

private:
    void PlaceMenuButton();
    void DrawRow(const AnalyzerRow& row, int x, int y, int dialogWidth) const;

    int menuId;
    int contentHeight = 0;
    int visibleHeight = 0;
};

// Numbers in the analyzer windows: groups of three digits split by a space.
std::string AnalyzerNumber(int64_t value);
// A total the server sends as u64, over its whole range.
std::string AnalyzerAmount(uint64_t value);
