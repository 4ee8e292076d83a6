// The market's "My Market History" window: the trades the server sent, a row each.
#include "dialogs/items_economy/MarketWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITable.h"
#include "gui/GUITableRow.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <utility>

namespace {

constexpr int Width = 620;
constexpr int Height = 350;
constexpr int YearBase = 1900;
constexpr int CenturyStart = 2000;

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

// Gives the time in the computer's time zone as month/day/year hour:minute, or an empty text when
// it cannot be converted.
std::string MarketWindow::FormatHistoryDate(int64_t time) {
    auto seconds = static_cast<std::time_t>(time);
    std::tm local{};
    // Where time_t is narrower than 64 bits the cast may change the value; comparing it back
    // catches that.
    if (static_cast<int64_t>(seconds) != time || !localtime_r(&seconds, &local))
        return "";
    // tm_mon counts from 0 and tm_year from 1900: March 2024 is 2 and 124, shown as 03 and 24.
    return TwoDigits(local.tm_mon + 1) + "/" + TwoDigits(local.tm_mday) + "/" +
           std::to_string(local.tm_year + YearBase - CenturyStart) + " " + TwoDigits(local.tm_hour) + ":" +
           TwoDigits(local.tm_min);
}

// Builds the window only when none is there; in both cases the rows are filled anew from history.
void MarketWindow::OpenHistory() {
    GUIControl* dialog = gui.FindStayingWindow(HistoryWindowId);
    if (!dialog) {
        auto* built = new GUIDialog;
        built->id = HistoryWindowId;
        built->SetRect(window.GetWidth() / 2 - 310, window.GetHeight() / 2 - 180, Width, Height);
        built->SetTitle("My Market History");
        gui.AddControl(built, true);
        // The window belongs to the interface and may outlast this object, so the copied flag is
        // looked at before anything of this is used.
        built->onAfterDraw = [this, built, lives = alive] {
            if (!*lives)
                return;
            DrawDialogPanel(window, *built, 10, 30, 85);
            window.GetGraphics()->DrawBevelBox(built->x + 20, built->y + 39, built->width - 40, built->height - 104,
                                               gui.root->lightColor, gui.root->darkColor, DialogPanelFill);
        };
        auto* table = new GUITable;
        table->id = HistoryTableId;
        // One pixel inside the box drawn above, which is 620 - 40 = 580 by 350 - 104 = 246 from
        // (20, 39).
        table->SetRect(built->x + 21, built->y + 40, 578, 244);
        built->AddChild(table, true);
        for (auto [title, width] : {std::pair{"Date", 110}, std::pair{"Item Name", 140}, std::pair{"Seller", 140},
                                    std::pair{"Each Price", 90}, std::pair{"Count", 100}})
            table->AddColumn(title, width);
        AddDialogLine(*built, 7, 305, 606);
        AddDialogButton(*built, "Close", HistoryCloseId, 250, 315, 120, 25)->onClick = [this, lives = alive](int,
                                                                                                         int) {
            if (*lives)
                CloseHistory();
        };
        dialog = built;
    }
    auto* table = dynamic_cast<GUITable*>(dialog->FindById(HistoryTableId));
    if (!table)
        return;
    table->ClearRows();
    for (const MarketHistoryEntry& entry : history) {
        GUITableRow* row = table->AddRow();
        row->SetCellText(0, FormatHistoryDate(entry.time));
        row->SetCellText(1, entry.itemName);
        row->SetCellText(2, entry.seller);
        // The number is for sorting the column, the text for showing.
        row->SetCellSorted(3, entry.price, FormatDecimal2(entry.price));
        // Held at 2147483647, as a larger count would turn negative in the int.
        row->SetCellNumber(4, static_cast<int>(std::min<uint32_t>(entry.count, INT32_MAX)));
    }
    table->UpdateScrollbar();
}

void MarketWindow::CloseHistory() {
    // Left for later, because the Close button's own click runs this.
    gui.RemoveLater(HistoryWindowId);
}
