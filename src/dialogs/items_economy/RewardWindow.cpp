/*
 * Queues reward messages as pages and shows the front one in a dialog sized to that page's grid.
 * OpenWindow adds a page and Place sizes and centres the dialog; DrawPage then paints from
 * pages.front() at every draw, and a click on the button goes to NextPage, which drops that page
 * and either places the dialog again or closes it. The dialog is found by its id whenever it is
 * needed instead of being kept as a pointer, so Place, Close and DrawPage return early when it is
 * absent.
 */
#include "dialogs/items_economy/RewardWindow.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <algorithm>

namespace {

constexpr const char* DefaultTitle = "Quest";
constexpr const char* DefaultText = "You got these items:";
constexpr int CellStep = RewardWindow::CellSize + RewardWindow::CellGap;
// Around the grid: the sides, and the title bar, the text and the button below it.
constexpr int SidePadding = 32;
// Comes to 116. Five rewards fill two rows, a grid 96 high, so the window is 212 high.
constexpr int HeightAroundGrid = 24 + 32 + 4 * 12 + 2 * 6;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 24;
constexpr int NoPointer = -1;

} // namespace

RewardWindow::RewardWindow(KWindow& window) : window(window) {}

// The dialog's handlers hold their own copy of the flag, so clearing it first turns them into
// no-ops even if the dialog outlasts this object.
RewardWindow::~RewardWindow() {
    *alive = false;
    Close();
}

bool RewardWindow::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

int RewardWindow::GridWidth() const {
    return pages.empty() || pages.front().entries.empty() ? 0 : FullGridWidth;
}

int RewardWindow::GridHeight() const {
    if (pages.empty())
        return 0;
    // Rounds up to whole rows: four entries give one row, five give two, none give zero.
    int rows = (static_cast<int>(pages.front().entries.size()) + Columns - 1) / Columns;
    return rows * CellStep;
}

std::string RewardWindow::ShownTitle() const {
    return pages.empty() || pages.front().title.empty() ? DefaultTitle : pages.front().title;
}

std::string RewardWindow::ShownText() const {
    return pages.empty() || pages.front().text.empty() ? DefaultText : pages.front().text;
}

void RewardWindow::OpenWindow(const std::vector<LootReward>& rewards, const std::string& title,
                              const std::string& text) {
    KGUI& gui = *window.GetGUI();
    if (!gui.FindStayingWindow(WindowId)) {
        // Pages left over from a window that went away without Close would otherwise be shown
        // ahead of the new one.
        pages.clear();
        auto* dialog = new GUIDialog;
        dialog->id = WindowId;
        gui.AddControl(dialog, true);
        dialog->onAfterDraw = [this, lives = alive] {
            if (*lives)
                DrawPage();
        };
        // This label lasts only until the first draw, when DrawPage replaces it with ButtonText().
        auto* button = AddDialogButton(*dialog, "Okay", ButtonId, 0, 0, ButtonWidth, ButtonHeight);
        button->onClick = [this, lives = alive](int, int) {
            if (*lives)
                NextPage();
        };
    }
    // A message that finds the queue full is dropped whole; the pages already waiting keep their
    // order.
    if (pages.size() < MaxPages) {
        Page page{title, text, {}};
        page.entries.reserve(rewards.size());
        for (const LootReward& reward : rewards) {
            auto item = std::make_unique<Thing>();
            item->SetId(reward.first);
            item->SetCount(reward.second);
            page.entries.push_back({std::move(item), reward.name});
        }
        pages.push_back(std::move(page));
    }
    // The size follows the front page, so a page queued behind it leaves the size alone, but the
    // window is centred again.
    Place();
}

void RewardWindow::Place() {
    GUIControl* dialog = window.GetGUI()->FindWindow(WindowId);
    if (!dialog)
        return;
    const int width = GridWidth() + 2 * SidePadding;
    const int height = GridHeight() + HeightAroundGrid;
    const int x = (window.GetWidth() - width) / 2;
    const int y = (window.GetHeight() - height) / 2;
    dialog->SetRect(x, y, width, height);
    if (GUIControl* button = dialog->FindById(ButtonId))
        button->SetRect(x + width / 2 - ButtonWidth / 2, y + height - 36, ButtonWidth, ButtonHeight);
}

void RewardWindow::NextPage() {
    if (!pages.empty())
        pages.pop_front();
    // Sized again for the next page, so that a page of more rows stays inside the window.
    if (pages.empty())
        Close();
    else
        Place();
}

void RewardWindow::Close() {
    // Emptied before the lookup, so that the queue goes even when the window is already absent.
    pages.clear();
    KGUI& gui = *window.GetGUI();
    GUIControl* dialog = gui.FindWindow(WindowId);
    if (!dialog)
        return;
    gui.RemoveTooltipAreas(dialog->serial);
    CloseDialogToChat(gui, WindowId);
}

void RewardWindow::DrawPage() {
    KGUI& gui = *window.GetGUI();
    auto* dialog = dynamic_cast<GUIDialog*>(gui.FindWindow(WindowId));
    if (!dialog || pages.empty())
        return;
    const Page& page = pages.front();
    const int x = dialog->x;
    const int y = dialog->y;
    if (dialog->title != ShownTitle())
        dialog->SetTitle(ShownTitle());
    KGraphics& graphics = *window.GetGraphics();
    std::string text = ShownText();
    Color colour = Color::FromValue(dialog->textColor);
    int textWidth = window.GetDefaultFont()->TextWidth(text);
    graphics.DrawText(text, x + (dialog->width - textWidth) / 2, y + 28, &colour, true, window.GetDefaultFont());
    // With a full grid the window is 256 wide and the box 224, leaving 16 on both sides. The cells
    // begin 12 below the box's top edge.
    graphics.DrawBevelBox(x + 16, y + 50, SidePadding + GridWidth(), 12 + GridHeight() + 6, gui.root->lightColor,
                          gui.root->darkColor, DialogPanelFill);
    // The areas are registered anew at each draw, so they follow a moved window and none remain
    // from a page with more rewards.
    gui.RemoveTooltipAreas(dialog->serial);
    for (size_t i = 0; i < page.entries.size(); ++i) {
        // Cells fill row by row: entry 5 lands in column 1 of row 1, at x + 80 and y + 110.
        const int cellX = x + SidePadding + static_cast<int>(i % Columns) * CellStep;
        const int cellY = y + 62 + static_cast<int>(i / Columns) * CellStep;
        gui.SetTooltipAreaText({dialog->serial, static_cast<int>(i), static_cast<float>(cellX),
                                static_cast<float>(cellY), CellSize, CellSize, page.entries[i].hoverText});
        // Off every cell: a reward is shown, not handled, so no cell lights up under the pointer.
        DrawItemSlot(window, gui, page.entries[i].item.get(), cellX, cellY, CellSize, NoPointer, NoPointer, 0,
                     false, false, false, false);
    }
    if (auto* button = dynamic_cast<GUIButton*>(dialog->FindById(ButtonId)); button && button->label != ButtonText())
        button->SetText(ButtonText());
}
