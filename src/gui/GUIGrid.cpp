/*
 * Shows titled, optionally illustrated items as a scrolling grid of cells that can be filtered,
 * selected and activated by a double click. The items list holds everything, and visibleItems
 * holds the positions in it that pass the filter. Drawing and hit testing go through visibleItems,
 * while selection and click tracking remember an item's index in the full list. A press selects; a
 * second quick release on the same item queues the activate handler, which runs after the event
 * pump and checks first that the grid and the item are still there.
 */
#include "gui/GUIGrid.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextCut.h"
#include "engine/Texture.h"
#include "gui/DefaultFont.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITheme.h"
#include "gui/GUITooltip.h"
#include "gui/KGUI.h"
#include "gui/StringFunctions.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cstdlib>

namespace {
// Longest time between two releases that still make a double click, with the limit itself
// included.
constexpr uint64_t DoubleClickMs = 555;
constexpr int DoubleClickSlop = 10;
constexpr uint32_t SelectedShade = 0x80808080;
constexpr uint32_t HoverShade = 0x40808080;
constexpr uint32_t DisabledText = 0xff969696;
// The alpha byte is 0 because WithAlpha fills in the item's own alpha before drawing.
constexpr uint32_t SubtitleColour = 0x00c8c8c8;

// Replaces the top byte and keeps the colour: 0xff969696 with alpha 128 becomes 0x80969696.
// Clamping keeps a value such as 300 from losing its high bits in the shift; it becomes 255.
uint32_t WithAlpha(uint32_t colour, int alpha) {
    return (colour & 0x00ffffff) | (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}
} // namespace

GUIGrid::GUIGrid() = default;

GUIGrid::~GUIGrid() {
    *alive = false;
    DropItems();
    if (scrollbar != nullptr)
        RemoveChild(scrollbar, true);
}

// Shared by Clear and the destructor. The items own their tooltips, so these are deleted here; the
// selection is left for the caller to reset.
void GUIGrid::DropItems() {
    // The grid's tooltip may be an item's, which is deleted below.
    DetachTooltip();
    for (GUIGridItem& item : items) {
        delete item.tooltip;
        item.tooltip = nullptr;
        if (item.control != nullptr) {
            RemoveChild(item.control, true);
            item.control = nullptr;
        }
    }
    items.clear();
    // Must go together with items, since its entries are positions in that list.
    visibleItems.clear();
}

// The filter stays in force, so items added afterwards are still matched against it.
void GUIGrid::Clear() {
    // A click on a former item neither pairs with one on a new item nor acts after the pump.
    ForgetOwnInput();
    DropItems();
    selectedIndex = -1;
    alternateIndex = -1;
    UpdateScrollbar();
}

int GUIGrid::GetSelectedIndex() const {
    return selectedIndex;
}

// Rounds up so that a partly filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
// rows. It needs at least one column, which SetColumns ensures.
int GUIGrid::RowCount() const {
    int n = static_cast<int>(visibleItems.size());
    return (n + columns - 1) / columns;
}

// Gaps lie only between rows. Three rows of 40 with gap 5 and padding 4 give 10 + 120 + 8 = 138.
int GUIGrid::ContentHeight() const {
    if (visibleItems.empty())
        return 2 * gridPadding;
    int rows = RowCount();
    return (rows - 1) * gap + rows * cellHeight + 2 * gridPadding;
}

// Without a scrollbar the offset is 0, so callers need no test of their own.
int GUIGrid::ScrollValue() const {
    return scrollbar != nullptr ? scrollbar->value : 0;
}

// Has to follow each change of position, size or content. With a height of 102 and content of 138,
// 100 pixels are visible and the scroll range is 38.
void GUIGrid::UpdateScrollbar() {
    if (scrollbar == nullptr)
        return;
    scrollbar->SetRect(x + requestedWidth - 16, y + 1, 15, requestedHeight - 2);
    int visible = requestedHeight - 2;
    int content = ContentHeight();
    scrollbar->SetMax(std::max(content - visible, 0));
    scrollbar->SetPageSize(visible, content);
    scrollbar->SetValue(scrollbar->value);
}

// Matches the filter anywhere in the title, ignoring case, and keeps the order of the items. It
// does not touch the scrollbar, whose range depends on the result.
void GUIGrid::RebuildVisible() {
    visibleItems.clear();
    std::string wanted = ToLower(filter);
    for (size_t i = 0; i < items.size(); ++i) {
        if (filter.empty() || ToLower(items[i].title).find(wanted) != std::string::npos)
            visibleItems.push_back(i);
    }
}

// May move the items in memory, so a pointer obtained from ItemAt must not be kept across this
// call.
void GUIGrid::AddItem(GUIGridItem item) {
    // Overrides whatever index the caller set. Items are appended or all dropped together, so an
    // item's index equals its position in the list.
    item.index = static_cast<int>(items.size());
    items.push_back(std::move(item));
    RebuildVisible();
    // The scrollbar is made by the first item that overflows the grid and then stays, even when
    // Clear empties the list.
    if (ContentHeight() > requestedHeight) {
        if (scrollbar == nullptr) {
            scrollbar = new GUIScrollbar;
            AddChild(scrollbar, true);
            scrollbar->fillColor = 0;
        }
        UpdateScrollbar();
    }
}

void GUIGrid::SetColumns(int n) {
    columns = n < 2 ? 1 : n;
    UpdateScrollbar();
}

// Accepts 0 as well; ItemAt and Draw test the sizes before they divide by them.
void GUIGrid::SetCellSize(int w, int h) {
    cellWidth = w;
    cellHeight = h;
    UpdateScrollbar();
}

void GUIGrid::SetGap(int pixels) {
    gap = pixels;
    UpdateScrollbar();
}

void GUIGrid::SetPadding(int pixels) {
    gridPadding = pixels;
    UpdateScrollbar();
}

// Takes effect only when both sides are positive; otherwise DrawCell chooses the size.
void GUIGrid::SetIconSize(int w, int h) {
    iconWidth = w;
    iconHeight = h;
}

void GUIGrid::SetPixelated(bool on) {
    pixelatedIcons = on;
}

// Keeps the mouse from reaching the grid through another window lying on top. The window found may
// be the grid itself or anything above or below it in the same control tree.
bool GUIGrid::TopWindowAllows(int px, int py) {
    if (window == nullptr)
        return true;
    GUIControl* top = window->GetGUI()->WindowAt(static_cast<float>(px), static_cast<float>(py));
    return top == nullptr || top == this || top == parent || IsAncestorOf(top) || top->IsAncestorOf(this);
}

// Turns a screen point into the item drawn there, or null. The pointer leads into items and holds
// only until that list changes. Disabled items are returned too, so callers must check for them.
GUIGridItem* GUIGrid::ItemAt(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden) || !TopWindowAllows(px, py))
        return nullptr;
    // The right strip belongs to the scrollbar: in a grid 200 wide, offsets from 184 on hit no
    // item.
    if (scrollbar != nullptr && px - x > requestedWidth - 17)
        return nullptr;
    int lx = px - x - gridPadding;
    // Adds the scroll offset that Draw subtracts when it places the cells.
    int ly = py + ScrollValue() - y - gridPadding;
    int strideX = cellWidth + gap;
    int strideY = cellHeight + gap;
    // Sizes set to nothing leave no cells to hit.
    if (lx < 0 || ly < 0 || strideX <= 0 || strideY <= 0)
        return nullptr;
    int col = lx / strideX;
    // Rejects points in the gap. With cells of 50 and gap 10, offset 130 falls in column 2, 10
    // pixels in, but 115 lies past the end of column 1 at 110.
    if (lx > col * strideX + cellWidth)
        return nullptr;
    int row = ly / strideY;
    if (ly > row * strideY + cellHeight)
        return nullptr;
    // Without this, a point right of the last column would hit the next row: in a grid of 3
    // columns, column 3 of row 0 would give number 3, the first cell of row 1.
    if (col >= columns)
        return nullptr;
    size_t number = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(col);
    return number < visibleItems.size() ? &items[visibleItems[number]] : nullptr;
}

void GUIGrid::OnPress(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden) || !TopWindowAllows(px, py))
        return;
    // ItemAt also returns null here, but below that means an empty spot and clears the selection;
    // pressing the scrollbar must not do that.
    if (scrollbar != nullptr && px - x > requestedWidth - 17)
        return;
    int old = selectedIndex;
    if (GUIGridItem* item = ItemAt(px, py)) {
        // A press on a disabled item leaves both the selection and the alternate index as they
        // were.
        if (item->disabled)
            return;
        selectedIndex = item->index;
    } else {
        selectedIndex = -1;
    }
    // With left Ctrl held, the press sets the alternate index instead and the selection gets its
    // old value back.
    if (window != nullptr && window->IsKeyDown(SDLK_LCTRL)) {
        alternateIndex = selectedIndex;
        selectedIndex = old;
    }
}

// The new generation cancels an activation already queued, which ForgetClick alone does not.
void GUIGrid::ForgetOwnInput() {
    ++clickGeneration;
    ForgetClick();
}

void GUIGrid::ForgetClick() {
    // Item indexes start at 0, so -1 matches no item and the next click counts as a first one.
    lastClickIndex = -1;
    lastClickTime = 0;
    lastClickX = 0;
    lastClickY = 0;
}

// Double clicks are counted in releases. The first one on an item records its index and place; a
// later one on the same item must be close enough in both time and position.
void GUIGrid::OnReleaseInternal(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden))
        return;
    GUIGridItem* item = nullptr;
    if (TopWindowAllows(px, py) && ContainsWithEdges(px, py)) {
        if (window != nullptr)
            window->GetGUI()->focus = this;
        item = ItemAt(px, py);
    }
    // A release off the items starts the next click over; a double click already made still acts.
    if (item == nullptr || item->disabled) {
        ForgetClick();
        return;
    }
    uint64_t now = KWindow::GetTimeMs();
    if (item->index != lastClickIndex) {
        lastClickIndex = item->index;
        lastClickX = static_cast<float>(px);
        lastClickY = static_cast<float>(py);
    } else if (lastClickIndex >= 0 && now <= lastClickTime + DoubleClickMs &&
               std::abs(px - static_cast<int>(lastClickX)) <= DoubleClickSlop &&
               std::abs(py - static_cast<int>(lastClickY)) <= DoubleClickSlop && activateHandler &&
               window != nullptr) {
        // The handler runs after the event pump; by then the grid may be gone or hold other items.
        std::shared_ptr<bool> stillAlive = alive;
        // Captures the index rather than a pointer, because the items may have moved or gone by
        // the time this runs.
        window->RunLater([this, stillAlive, px, py, clicked = item->index, generation = clickGeneration] {
            // A window closed later in the same pump takes no activation either, nor a page put
            // away (another tab pressed).
            if (!*stillAlive || generation != clickGeneration || IsInClosing() ||
                HasFlagInChain(GUIControlFlag::Hidden))
                return;
            // Looks the point up again: if scrolling or filtering has put another item there,
            // nothing is activated.
            GUIGridItem* target = ItemAt(px, py);
            if (target == nullptr || target->index != clicked || !activateHandler)
                return;
            // Copies: the handler may rebuild the items or replace itself.
            auto handler = activateHandler;
            GUIGridItem copy = *target;
            handler(copy);
        });
    }
    // Renewed by each release on an enabled item, so the time counts from the latest one: releases
    // at 0, 1000 and 1400 ms activate on the third.
    lastClickTime = now;
}

// The grid borrows the tooltip of the item under the mouse, and has none over a gap or over an
// item without one.
void GUIGrid::OnMouseMove(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden))
        return;
    GUIGridItem* item = ItemAt(px, py);
    // Item tooltips belong to the items: detach first so that changing cells deletes none.
    DetachTooltip();
    if (item != nullptr && item->tooltip != nullptr)
        SetTooltip(item->tooltip);
}

void GUIGrid::OnScroll(int delta) {
    // Each unit scrolls half a row: cells of 50 with gap 10 move 30 pixels.
    if (scrollbar != nullptr)
        scrollbar->ScrollBy(delta * ((gap + cellHeight) / 2));
}

void GUIGrid::Layout() {
    GUIControl::Layout();
    width = requestedWidth;
    height = requestedHeight;
    UpdateScrollbar();
}

// Only rows that can be in view are visited, so the cost does not grow with the whole list. The
// clip cuts off cells that are partly scrolled out and keeps them off the frame and the scrollbar.
void GUIGrid::Draw() {
    KGUI* gui = window->GetGUI();
    int mouseX = static_cast<int>(gui->mouseX);
    int mouseY = static_cast<int>(gui->mouseY);
    KGraphics* graphics = GetGraphics();
    DrawThemedFrame(GUIFrameKind::List, 0);
    if (scrollbar != nullptr)
        graphics->FillRect(darkColor, x + requestedWidth - 17, y + 1, 1, requestedHeight - 2);
    float clipX1 = static_cast<float>(x + 1);
    float clipY1 = static_cast<float>(y + 1);
    float clipX2 = static_cast<float>(x + requestedWidth - 2 - (scrollbar != nullptr ? 16 : 0));
    float clipY2 = static_cast<float>(y + requestedHeight - 2);
    graphics->SetClip(clipX1, clipY1, clipX2, clipY2);

    int scroll = ScrollValue();
    int strideY = gap + cellHeight;
    // Rows wholly above the view are skipped: scroll 130 with padding 4 and a stride of 60 starts
    // at row 2.
    int firstRow = scroll > gridPadding && strideY > 0 ? (scroll - gridPadding) / strideY : 0;
    // The two extra rows cover cells cut at the top and bottom edges; RowCount limits the end.
    int endRow = std::min(firstRow + 2 + (cellHeight > 0 ? requestedHeight / cellHeight : 0), RowCount());
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = 0; column < columns; ++column) {
            size_t number =
                static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
            if (number >= visibleItems.size())
                break;
            GUIGridItem& item = items[visibleItems[number]];
            int cellX = gridPadding + (cellWidth + gap) * column + x;
            int cellY = strideY * row - scroll + y + gridPadding;
            if (cellY + cellHeight < y + 1 || cellY > y + requestedHeight - 2)
                continue;
            DrawCell(item, cellX, cellY, mouseX, mouseY);
            if (item.control != nullptr) {
                // Embedded controls follow their cell as it scrolls and get the grid's clip, since
                // they are not drawn by DrawCell.
                item.control->SetPosition(cellX, cellY);
                item.control->SetClipRect(clipX1, clipY1, clipX2, clipY2);
            }
        }
    }
    graphics->ResetClip();
}

// Paints from back to front: shade, frame, icon, title, subtitle. A disabled item shows neither
// selection nor hover.
void GUIGrid::DrawCell(const GUIGridItem& item, int cellX, int cellY, int mouseX, int mouseY) {
    KGraphics* graphics = GetGraphics();
    bool selected = item.index == selectedIndex && !item.disabled;
    bool hovered = !item.disabled && mouseX >= cellX && mouseY >= cellY && mouseX < cellX + cellWidth &&
                   mouseY < cellY + cellHeight;
    if (selected)
        graphics->FillRect(SelectedShade, cellX, cellY, cellWidth, cellHeight);
    else if (hovered)
        graphics->FillRect(HoverShade, cellX, cellY, cellWidth, cellHeight);

    // An item's own colour replaces both the light and the dark edge. The selected colour wins
    // over the hover colour, but a selected item without one still takes the hover colour under
    // the mouse.
    uint32_t light = item.frameColor.value_or(lightColor);
    uint32_t dark = item.frameColor.value_or(darkColor);
    if (selected && item.selectedFrameColor)
        light = dark = *item.selectedFrameColor;
    else if (hovered && item.hoverFrameColor)
        light = dark = *item.hoverFrameColor;
    uint32_t state = (hovered ? GUIFrameState::Hovered : 0) | (selected ? GUIFrameState::Pressed : 0);
    GetTheme()->DrawFrame(graphics, cellX, cellY, cellWidth, cellHeight, light, dark, 0, GUIFrameKind::GridCell,
                          state);

    // A texture given directly wins over the sprite number.
    Texture* texture = item.iconTexture;
    if (texture == nullptr && item.icon > 0)
        texture = window->GetSpriteStore()->GetTexture(item.icon);
    if (texture != nullptr) {
        int w = texture->width;
        int h = texture->height;
        if (iconWidth > 0 && iconHeight > 0) {
            w = iconWidth;
            h = iconHeight;
        } else if (fitIcons) {
            // Makes the icon a square with 2 pixels free on the tighter sides: a cell of 50 by 40
            // gives 36 by 36.
            w = h = std::min(cellWidth, cellHeight) - 4;
        }
        if (pixelatedIcons)
            graphics->SetFiltering(true);
        graphics->DrawSprite(texture, cellX + (cellWidth - w) / 2, cellY + (cellHeight - h) / 2, w, h);
        if (pixelatedIcons)
            graphics->SetFiltering(false);
    }

    if (!item.title.empty()) {
        uint32_t colour = textColor;
        if (item.disabled)
            colour = DisabledText;
        else if (item.textColor)
            colour = *item.textColor;
        bool hasIcon = item.iconTexture != nullptr || item.icon > 0;
        // With an icon the title moves to the bottom 16 pixels, otherwise it is centred as 12
        // pixels high. In a cell 50 high it starts at 34 or at 19.
        int titleY = hasIcon ? cellY + cellHeight - 16 : cellY + (cellHeight - 12) / 2;
        std::string shown = CutText(window ? window->GetDefaultFont() : nullptr, item.title, cellWidth - 4, 1,
                                    Ellipsis::OverLastThree);
        Color paint = Color::FromValue(WithAlpha(colour, item.alpha));
        graphics->DrawText(shown, cellX + (cellWidth - DefaultTextWidth(window, shown)) / 2, titleY, &paint,
                           true, nullptr);
    }

    if (!item.subtitle.empty()) {
        Color paint = Color::FromValue(WithAlpha(SubtitleColour, item.alpha));
        // Aligned to the right edge. The 16 pixel icon starts at sx - 20 and so ends 2 pixels
        // before the text at sx - 2.
        int sx = cellX + cellWidth - DefaultTextWidth(window, item.subtitle);
        graphics->DrawText(item.subtitle, sx - 2, cellY + 2, &paint, true, nullptr);
        if (item.subtitleIcon > 0) {
            if (Texture* icon = window->GetSpriteStore()->GetTexture(item.subtitleIcon))
                graphics->DrawSprite(icon, sx - 20, cellY + 1, 16, 16);
        }
    }
}
