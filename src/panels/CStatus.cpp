/*
 * Shows the player's figures as scrolling rows under two tabs, "Skills" and "Stats".
 * InternalInitialize builds the controls, and methods that may run earlier test the pointers
 * first. Each drawing takes the rows anew through ShownRows, and InternalRender walks them
 * downwards with a running rowY that DrawRow advances, so one row's height places the next. The
 * same walk places the stamina button and the tooltip areas, which keeps both in step with the
 * scrolling. InternalUpdate follows health, mana and the stamina state in the store.
 */
#include "panels/CStatus.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "gui/StatusBars.h"
#include "protocol/Protocol.h"
#include "settings/Options.h"
#include "stores/PlayerStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <list>

namespace {

constexpr int TabTop = 26;
constexpr int TabLeft = 9;
constexpr int TabHeight = 18;
// The tabs share the dialog's width less this.
constexpr int TabsWidthLess = 35;
constexpr int StaminaButtonSize = 14;
constexpr int ScrollStep = 5;
// One scroll unit moves the rows by this many pixels.
constexpr int ScrollPixels = 3;
// The list lies 50 below the dialog's top and ends 17 above its bottom.
constexpr int ListTop = 50;
constexpr int ListHeightLess = 67;
constexpr int ListWidthLess = 33;
constexpr uint32_t ListFill = 0x1e000000;
constexpr int RowTextHeight = 15;
constexpr int RowBarHeight = 8;
constexpr int StatsRowHeight = 20;
constexpr int DividerHeight = 8;
constexpr uint32_t TextColour = 0xffaac8c8;
constexpr uint8_t FaintAlpha = 150;
constexpr int TooltipHeight = 18;
// Black with an alpha of BarShadeBase up to BarShadeBase + BarShadeRange - 1.
constexpr int BarShadeBase = 30;
constexpr int BarShadeRange = 11;
// The tooltip areas the "Stats" tab may leave that the "Skills" tab has no row for.
constexpr int StatsOnlyAreas[] = {60, 61};

// Replaces the top byte and keeps the rest: 0xffaac8c8 with 150 becomes 0x96aac8c8.
uint32_t WithAlpha(uint32_t colour, uint8_t alpha) {
    return (colour & 0x00ffffffu) | (uint32_t{alpha} << 24);
}

} // namespace

CStatus::CStatus(int windowId, PlayerStore& store, Options& options, Protocol* protocol)
    : SideWindow(windowId), store(store), options(options), protocol(protocol) {
    // Gives the bars a shade before the first InternalUpdate.
    RollBarBackground();
}

void CStatus::InternalInitialize() {
    scrollbar = new GUIScrollbar;
    scrollbar->id = windowId + 1;
    scrollbar->SetStep(ScrollStep);
    dialog->AddChild(scrollbar, true);
    skillsButton = new GUIButton;
    skillsButton->SetText("Skills");
    skillsButton->onClick = [this](int, int) { ShowTab(false); };
    dialog->AddChild(skillsButton, true);
    statsButton = new GUIButton;
    statsButton->SetText("Stats");
    statsButton->onClick = [this](int, int) { ShowTab(true); };
    dialog->AddChild(statsButton, true);
    staminaButton = new GUIButton;
    staminaButton->SetRect(0, 0, StaminaButtonSize, StaminaButtonSize);
    // The click only sends the request, and nothing without a protocol; the look changes when
    // UpdateStaminaButton finds a new state in the store.
    staminaButton->onClick = [this](int, int) {
        if (protocol)
            protocol->SendStatusOpcode90();
    };
    dialog->AddChild(staminaButton, true);
    skillsButton->SetToggled(true);
    UpdateStaminaButton();
    // Comes last because it places both tab buttons and sets the scroll bar's range.
    Relayout();
}

void CStatus::ShowTab(bool stats) {
    statsTab = stats;
    if (!skillsButton)
        return;
    // The button belongs to a "Skills" row. Going back needs no counterpart here, as
    // InternalRender sets the flag at each drawing.
    if (stats)
        staminaButton->SetFlag(GUIControlFlag::Hidden, true);
    skillsButton->SetToggled(!stats);
    statsButton->SetToggled(stats);
    scrollbar->SetValue(0);
    // The old tab's areas would otherwise stay over the new rows; the next drawing sets those of
    // the new tab.
    gui->RemoveTooltipAreas(dialog->serial);
}

void CStatus::Relayout() {
    GUIDialog* shown = GetDialog();
    if (!shown || !skillsButton)
        return;
    int x = shown->x;
    int y = shown->y;
    int a = shown->requestedWidth - TabsWidthLess;
    skillsButton->SetRect(x + TabLeft, y + TabTop, a / 2, TabHeight);
    // The second tab takes the odd pixel: 141 pixels split into 70 and 71.
    statsButton->SetRect(x + TabLeft + a / 2, y + TabTop, a - a / 2, TabHeight);
    // Counted in scroll units of 3 pixels: a height of 217 shows 50 units. The range comes from
    // MaxHeight, not from the number of rows, so a dialog of MaxHeight has nothing to scroll.
    int visible = (shown->requestedHeight - ListHeightLess) / ScrollPixels;
    int total = (MaxHeight - ListHeightLess) / ScrollPixels;
    scrollbar->SetMax(std::max(0, total - visible));
    scrollbar->SetPageSize(visible, total);
}

void CStatus::SetMinimized(bool value) {
    SideWindow::SetMinimized(value);
    if (!skillsButton)
        return;
    // Restoring unhides the stamina button as well, even on the "Stats" tab; the next
    // InternalRender puts its flag right.
    for (GUIButton* button : {skillsButton, statsButton, staminaButton})
        button->SetFlag(GUIControlFlag::Hidden, value);
    if (value)
        gui->RemoveTooltipAreas(dialog->serial);
}

// Only reads the bar's value, in scroll units; 0 before the bar is built.
int CStatus::UpdateScroll() {
    return scrollbar ? scrollbar->value : 0;
}

void CStatus::InternalUpdate() {
    // Rolled when a value changes and not at each frame, so the shade holds still in between. The
    // comparison must precede the two assignments below.
    if (store.health != shownHealth || store.mana != shownMana)
        RollBarBackground();
    shownHealth = store.health;
    shownMana = store.mana;
    UpdateStaminaButton();
}

int CStatus::GetHealth() const {
    return store.health;
}

int CStatus::GetMaxHealth() const {
    return store.abilities.maxHealth;
}

int CStatus::GetMana() const {
    return store.mana;
}

int CStatus::GetMaxMana() const {
    return store.abilities.maxMana;
}

void CStatus::RollBarBackground() {
    // The remainder gives an alpha from 30 to 40, shifted into the top byte: 35 becomes
    // 0x23000000.
    barBackground = static_cast<uint32_t>(std::rand() % BarShadeRange + BarShadeBase) << 24;
}

void CStatus::UpdateStaminaButton() {
    if (!staminaButton)
        return;
    // Before the first stamina block the button keeps the look it was made with, the paused one.
    const AbilityFigures& figures = store.abilities;
    bool running = figures.staminaKnown && figures.staminaState != AbilityFigures::StaminaPaused;
    staminaButton->SetToggled(running);
    staminaButton->SetIcon(running ? StaminaActiveSprite : StaminaPausedSprite);
}

// The rows are built afresh at every call and belong to the caller. The "Stats" rows depend on the
// width, for which MinWidth stands in until there is a dialog.
std::vector<StatusRow> CStatus::ShownRows() const {
    int width = dialog ? dialog->requestedWidth : MinWidth;
    if (statsTab)
        return StatusRows::Stats(store.combat, store.vocation, width);
    return StatusRows::Skills(store, options.GetStatColors());
}

void CStatus::InternalRender() {
    const GUIDialog* shown = DrawnDialog();
    if (!shown || !skillsButton)
        return;
    KGraphics* graphics = shown->GetGraphics();
    int x = shown->x;
    int y = shown->y;
    int w = shown->width;
    int h = shown->height;
    GUIStyle style = shown->GetStyle();
    if (GUITheme* theme = shown->GetTheme())
        theme->DrawFrame(graphics, x + 8, y + 25, w - ListWidthLess, 20, style.lightColor, style.darkColor, 0,
                         GUIFrameKind::CheckBoxFrame, 0);
    graphics->FillRect(style.lightColor, x + w - 17, y + 20, 1, h - 32);
    graphics->DrawBevelBox(x + 8, y + ListTop, w - ListWidthLess, h - ListHeightLess, style.lightColor, style.darkColor,
                           ListFill);
    // The rows and the stamina button beside them, for drawing and presses alike: scrolled up,
    // the button would lie over the tabs and take their clicks.
    const float clipLeft = static_cast<float>(x + 8);
    // One pixel inside the box drawn above, at its top and bottom, so that scrolled rows leave its
    // border intact.
    const float clipTop = static_cast<float>(y + ListTop + 1);
    const float clipRight = static_cast<float>(x + w - 25);
    const float clipBottom = static_cast<float>(y + h - 18);
    graphics->SetClip(clipLeft, clipTop, clipRight, clipBottom);
    staminaButton->SetClipRect(clipLeft, clipTop, clipRight, clipBottom);
    int rowX = x + 8;
    // A scroll value of 10 starts the rows 30 pixels higher.
    int rowY = y + ListTop - ScrollPixels * UpdateScroll();
    bool staminaShown = false;
    for (const StatusRow& row : ShownRows()) {
        if (row.dividerAbove) {
            graphics->FillRect(style.lightColor, rowX + 5, rowY + 6, w - 45, 1);
            graphics->FillRect(style.darkColor, rowX + 5, rowY + 7, w - 45, 1);
            rowY += DividerHeight;
        }
        // The tooltip and the stamina button need the row's own top, so both come before DrawRow,
        // which moves rowY on.
        SetRowTooltip(row, rowX, rowY);
        if (row.stamina) {
            staminaButton->SetPosition(rowX + 58, rowY + 3);
            // Only a button wholly within the dialog's height counts as shown; the clip rectangle
            // set above trims one that is partly outside the list.
            staminaShown = rowY + 3 >= y && rowY + 3 + StaminaButtonSize <= y + h;
        }
        DrawRow(row, rowX, rowY);
    }
    // Set at every drawing, which also overrides what ShowTab and SetMinimized left. Without a
    // stamina row the button stays hidden.
    staminaButton->SetFlag(GUIControlFlag::Hidden, !staminaShown || statsTab || IsMinimized());
    if (!statsTab)
        for (int area : StatsOnlyAreas)
            gui->RemoveTooltipArea(dialog->serial, area);
    // Later drawing on the same graphics would otherwise be cut to the list.
    graphics->ResetClip();
}

// rowY comes in as the row's top and is moved on for the next row; the height depends on the tab
// and on whether the row has a bar.
void CStatus::DrawRow(const StatusRow& row, int rowX, int& rowY) {
    KGraphics& graphics = *dialog->GetGraphics();
    int top = dialog->y;
    int w = dialog->width;
    bool bar = row.barPercent != StatusRow::NoBar;
    int bottom = rowY + RowTextHeight + (bar ? RowBarHeight : 0);
    // A row wholly above the dialog is not drawn but still moves rowY, or the rows after it would
    // never come into view.
    if (bottom < top) {
        rowY = bottom;
        return;
    }
    // rowY can stay as it is, since the rows that follow lie below the dialog too.
    if (rowY > top + dialog->height)
        return;
    uint32_t colour = row.faint ? WithAlpha(TextColour, FaintAlpha) : TextColour;
    DrawOutlinedText(&graphics, row.label, rowX + 5, rowY + 3, colour);
    int textWidth = DefaultTextWidth(dialog->window, row.text);
    // Right-aligned: the value ends 40 pixels short of the dialog's width, however long it is.
    DrawOutlinedText(&graphics, row.text, rowX + w - 40 - textWidth, rowY + 3, colour);
    rowY += statsTab ? StatsRowHeight : RowTextHeight;
    if (!bar)
        return;
    // Rounded up so that the smallest share still shows: with a width of 160 the full bar is 113
    // pixels, 50 percent fills 57 and 1 percent 2. The clamp keeps figures outside 0 to 100 within
    // the bar.
    int fill = static_cast<int>(std::ceil((w - 47) / 100.0 * std::clamp(row.barPercent, 0, 100)));
    Color barColour = row.barColour;
    if (row.faint)
        barColour.alpha = FaintAlpha;
    DrawHealthBar(graphics, barColour, rowX + 6, rowY + 4, fill, 3, w - 45, options.GetSkinDarkShade().Value(),
                  options.GetSkinLightShade().Value(), barBackground);
    rowY += RowBarHeight;
}

void CStatus::SetRowTooltip(const StatusRow& row, int rowX, int rowY) {
    if (row.tooltipKey == StatusRow::NoTooltip)
        return;
    int area = row.tooltipKey + StatusRows::TooltipAreaBase;
    int bandTop = dialog->y + 51;
    int bandBottom = dialog->y + dialog->height - 17;
    // The area is cut to the list by hand, as the drawing's clip does not shape it: a row 40 below
    // the dialog's top would span 45 to 63 and keeps 51 to 63.
    int top = std::max(rowY + 5, bandTop);
    int bottom = std::min(rowY + 5 + TooltipHeight, bandBottom);
    // A row scrolled out of the list must give up its area, or the one set by an earlier drawing
    // would stay where the row used to be.
    if (bottom <= top) {
        gui->RemoveTooltipArea(dialog->serial, area);
        return;
    }
    std::list<std::string> lines(row.tooltip.begin(), row.tooltip.end());
    gui->SetTooltipArea(dialog->serial, area, static_cast<float>(rowX + 5), static_cast<float>(top),
                        static_cast<float>(dialog->width - 45), static_cast<float>(bottom - top), lines);
}
