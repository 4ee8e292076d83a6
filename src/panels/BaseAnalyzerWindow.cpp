// The analyzer windows' shared part: the menu button and menu, the scroll bar, and the drawing of
// the rows into the framed panel.
#include "panels/BaseAnalyzerWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "engine/UnixTime.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/KGUI.h"
#include "stores/AnalyzerSession.h"
#include "world/ItemTypes.h"

#include <algorithm>

namespace {

// The panel the rows lie in: from (8, 25), 33 narrower and 42 lower than the window.
constexpr int PanelLeft = 8;
constexpr int PanelTop = 25;
constexpr int PanelWidthLess = 33;
constexpr int PanelHeightLess = 42;
// The line left of the scroll bar.
constexpr int LineFromRight = 17;
constexpr int LineTop = 20;
constexpr int LineHeightLess = 32;
constexpr int TextLeft = 5;
constexpr int TextTop = 3;
constexpr int LabelBesideIcon = 25;
constexpr int ValueRightRoom = 40;
constexpr int SecondLineTop = 23;
constexpr int MenuDrop = 8;

} // namespace

std::string AnalyzerNumber(int64_t value) {
    return FormatGrouped(value, ' ');
}

std::string AnalyzerAmount(uint64_t value) {
    return FormatThousandsUnsigned(value);
}

BaseAnalyzerWindow::BaseAnalyzerWindow(int windowId, PlayerStore& player, Protocol* protocol, int menuId)
    : SideWindow(windowId), player(player), protocol(protocol), menuId(menuId) {}

void BaseAnalyzerWindow::InternalInitialize() {
    AddCloseButton();
    scrollbar = new GUIScrollbar;
    scrollbar->SetStep(1);
    dialog->AddChild(scrollbar, true);
    menuButton = new GUIButton;
    // An icon on the theme's button face, unlike the title bar's picture buttons.
    menuButton->SetIcon(MenuButtonSprite);
    menuButton->onClick = [this](int x, int y) { OpenMenu(x, y); };
    dialog->AddChild(menuButton, true);
    LayoutTitleButtons();
}

void BaseAnalyzerWindow::InternalUpdate() {
    if (closeButton && !closeButton->onClick)
        closeButton->onClick = [this](int, int) {
            if (GUIDialog* inTree = GetDialog())
                inTree->SetFlag(GUIControlFlag::Hidden, true);
        };
    PlaceMenuButton();
}

void BaseAnalyzerWindow::PlaceMenuButton() {
    if (menuButton && minimizeButton && GetDialog())
        menuButton->SetRect(minimizeButton->x - TitleButtonSize, dialog->y + TitleButtonTop, TitleButtonSize,
                            TitleButtonSize);
}

void BaseAnalyzerWindow::Relayout() {
    UpdateScroll();
    PlaceMenuButton();
}

int BaseAnalyzerWindow::UpdateScroll() {
    if (!scrollbar)
        return 0;
    int page = visibleHeight / ScrollStep;
    int total = contentHeight / ScrollStep;
    scrollbar->SetMax(total > page ? total - page : 0);
    scrollbar->SetPageSize(page, total);
    return scrollbar->value;
}

int BaseAnalyzerWindow::RowsHeight(const std::vector<AnalyzerRow>& rows, int dialogWidth) {
    int height = 0;
    for (const AnalyzerRow& row : rows) {
        switch (row.kind) {
        case AnalyzerRow::Value:
            height += dialogWidth < NarrowWidth ? NarrowRowHeight : RowHeight;
            break;
        case AnalyzerRow::Header:
            height += HeaderHeight;
            break;
        case AnalyzerRow::Count:
            height += CountRowHeight;
            break;
        case AnalyzerRow::Gap:
            height += GapHeight;
            break;
        }
    }
    return height;
}

void BaseAnalyzerWindow::DrawRow(const AnalyzerRow& row, int x, int y, int dialogWidth) const {
    KGraphics* graphics = dialog->GetGraphics();
    if (row.kind == AnalyzerRow::Header) {
        DrawOutlinedText(graphics, row.label, x + TextLeft, y + TextTop, HeaderColour);
        return;
    }
    if (row.kind == AnalyzerRow::Count) {
        DrawOutlinedText(graphics, row.label, x + TextLeft, y + TextTop, ValueColour);
        return;
    }
    if (row.kind != AnalyzerRow::Value)
        return;
    int labelX = x + TextLeft;
    if (row.icon > 0 && dialog->window) {
        graphics->DrawSprite(dialog->window->GetSpriteStore()->GetTexture(static_cast<unsigned>(row.icon)),
                             x + TextLeft, y + TextTop);
        labelX = x + LabelBesideIcon;
    }
    DrawOutlinedText(graphics, row.label, labelX, y + TextTop, ValueColour);
    if (dialogWidth < NarrowWidth)
        DrawOutlinedText(graphics, row.value, x + LabelBesideIcon, y + SecondLineTop, ValueColour);
    else
        DrawOutlinedText(graphics, row.value,
                         x + dialogWidth - DefaultTextWidth(dialog->window, row.value) - ValueRightRoom, y + TextTop,
                         ValueColour);
}

void BaseAnalyzerWindow::InternalRender() {
    const GUIDialog* shown = DrawnDialog();
    if (!shown)
        return;
    KGraphics* graphics = shown->GetGraphics();
    int x = shown->x;
    int y = shown->y;
    int w = shown->requestedWidth;
    int h = shown->requestedHeight;
    GUIStyle style = shown->GetStyle();
    graphics->FillRect(style.lightColor, x + w - LineFromRight, y + LineTop, 1, h - LineHeightLess);
    int panelY = y + PanelTop;
    int panelHeight = h - PanelHeightLess;
    graphics->DrawBevelBox(x + PanelLeft, panelY, w - PanelWidthLess, panelHeight, style.lightColor, style.darkColor,
                           DialogPanelFill);
    graphics->SetClip(static_cast<float>(x + PanelLeft + 1), static_cast<float>(panelY + 1),
                      static_cast<float>(x + PanelLeft + w - PanelWidthLess - 1),
                      static_cast<float>(panelY + panelHeight - 1));
    std::vector<AnalyzerRow> rows = Rows(static_cast<uint64_t>(UnixTimeSeconds()));
    int scroll = scrollbar ? scrollbar->value : 0;
    int top = panelY - scroll * ScrollStep;
    int rowX = x + PanelLeft;
    for (const AnalyzerRow& row : rows) {
        int height = RowsHeight({row}, w);
        // Rows outside the window are skipped but still take their room.
        if (top + height >= y && top <= y + h)
            DrawRow(row, rowX, top, w);
        top += height;
    }
    graphics->ResetClip();
    visibleHeight = panelHeight - 2;
    contentHeight = top - panelY + scroll * ScrollStep;
}

std::vector<PopupMenuRow> BaseAnalyzerWindow::MenuRows() const {
    const AnalyzerSession* session = Session();
    std::vector<PopupMenuRow> rows;
    rows.push_back({MenuStart, session ? "Reset" : "Start", true});
    if (session && session->end == 0)
        rows.push_back({MenuEnd, "End", true});
    if (session)
        rows.push_back({MenuCopy, "Copy to Clipboard", true});
    return rows;
}

void BaseAnalyzerWindow::OpenMenu(int x, int y) {
    if (!gui)
        return;
    const KWindow* screen = gui->GetWindow();
    if (screen && x >= screen->GetWidth() - MenuRightRoom)
        x -= MenuWidth;
    std::shared_ptr<const AnalyzerSession> copy = Session() ? CopySession() : nullptr;
    std::vector<PopupMenuRow> rows = MenuRows();
    OpenPopupMenu(
        *gui, menuId, x, y + MenuDrop, rows,
        [this, copy](int id) {
            if (id == MenuStart) {
                SendStart();
            } else if (id == MenuEnd) {
                SendEnd();
            } else if (id == MenuCopy && copy && gui && gui->GetWindow()) {
                auto itemName = [](int item) { return ItemTypes::GetInstance().GetName(static_cast<unsigned>(item)); };
                gui->GetWindow()->SetClipboardText(copy->GetReport(itemName, static_cast<uint64_t>(UnixTimeSeconds())));
            }
        },
        MenuWidth, MenuRowHeight * static_cast<int>(rows.size()));
}
