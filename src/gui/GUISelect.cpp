// Select list: rows, filter, hit tests, clicks and double clicks, type-ahead, keys, drawing.
#include "gui/GUISelect.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextCut.h"
#include "engine/Texture.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITheme.h"
#include "gui/GUITooltip.h"
#include "gui/KGUI.h"
#include "gui/StringFunctions.h"

#include <SDL_keycode.h>

namespace {
// Measured from one release to the next, while the distance is tested per axis, so the tolerated
// area is a square around the remembered point.
constexpr uint64_t DoubleClickMs = 555;
constexpr float DoubleClickDistance = 10;
constexpr uint64_t TypeAheadMs = 1000;
constexpr int ScrollbarStrip = 17;
constexpr uint32_t Grey = 0x80808080;

// Replaces the top byte: 0xff969696 with alpha 128 becomes 0x80969696. Only the low eight bits of
// alpha count, so 256 would give 0.
uint32_t WithAlpha(uint32_t color, int alpha) {
    return (color & 0x00ffffffu) | (uint32_t(alpha & 0xff) << 24);
}

// The longest beginning of `text` (at least none) that is at most `limit` pixels wide.
size_t FitPrefix(KFont& font, const std::string& text, int limit) {
    size_t lo = 0;
    size_t hi = text.size();
    while (lo < hi) {
        // Rounded up so that each turn shrinks the range: with lo 3 and hi 4, rounding down would
        // test 3 again and never end. The search relies on a longer beginning never being
        // narrower.
        size_t mid = (lo + hi + 1) / 2;
        if (font.TextWidth(text.substr(0, mid)) <= limit) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}
} // namespace

GUISelect::GUISelect() = default;

GUISelect::~GUISelect() {
    // The tooltip on show may belong to a row, so it is detached before the rows' tooltips are
    // deleted.
    DetachTooltip();
    for (GUISelectOption& row : rows) {
        delete row.rowTooltip;
    }
}

void GUISelect::AddOption(GUISelectOption row) {
    // The shown rows point into the rows: only a move of them all makes the whole filter run
    // again, so that filling a list row by row stays linear.
    bool moved = rows.size() == rows.capacity();
    // At full capacity this reallocates and leaves the pointers in shownRows dangling, which is
    // why the capacity is compared beforehand.
    rows.push_back(std::move(row));
    rows.back().index = int(rows.size()) - 1;
    if (moved) {
        ShowPassingRows();
    } else if (PassesFilter(rows.back(), ToLower(filter))) {
        // Appending keeps the shown rows in item order, which SelectNext and SelectPrevious depend
        // on.
        shownRows.push_back(&rows.back());
    }
    if (NeedsScrollbar()) {
        if (scrollbar == nullptr) {
            CreateScrollbar();
        }
        LayoutScrollbar();
    }
}

void GUISelect::AddOptions(std::span<GUISelectOption> added) {
    if (added.empty())
        return;
    // Reserving once means at most one move of the rows, and the filter runs a single time after
    // the last of them. The caller's rows are moved from.
    rows.reserve(rows.size() + added.size());
    for (GUISelectOption& row : added) {
        rows.push_back(std::move(row));
        rows.back().index = int(rows.size()) - 1;
    }
    ShowPassingRows();
    if (NeedsScrollbar()) {
        if (scrollbar == nullptr) {
            CreateScrollbar();
        }
        LayoutScrollbar();
    }
}

void GUISelect::AddItem(std::string text, std::string rightText, int icon, std::string detail,
                        std::string detailRight, Texture* texture, GUITooltip* rowTooltip) {
    AddOption(GUISelectOption(std::move(text), std::move(rightText), icon, std::move(detail),
                              std::move(detailRight), texture, rowTooltip));
}

void GUISelect::AddSimpleItem(std::string text, std::string rightText) {
    GUISelectOption row(std::move(text), std::move(rightText), -1, "", "", nullptr, nullptr);
    // A header can be neither selected by a press nor activated, and Draw gives it no selection
    // bar.
    row.header = true;
    AddOption(row);
}

// The selection, the marked row and the filter text survive, so rows added afterwards are still
// filtered; Reset clears those as well.
void GUISelect::Clear() {
    // A click before the rows were replaced was on a row that is gone: the next click starts anew.
    ++clickGeneration;
    ForgetClick();
    DetachTooltip();
    for (GUISelectOption& row : rows) {
        delete row.rowTooltip;
    }
    rows.clear();
    shownRows.clear();
    ForgetMatches();
    // The scroll position goes with the bar: the one AddOption creates for the next rows starts at
    // 0.
    if (scrollbar != nullptr) {
        RemoveChild(scrollbar, true);
        scrollbar = nullptr;
    }
}

// The matches are places among the shown rows: once those are built again, the places name
// other rows or none, so the typed prefix stays but the arrows have no match to step to.
void GUISelect::ForgetMatches() {
    matches.clear();
    matchCursor = -1;
}

// Refilling would drop the scroll bar and detach the tooltip, so the rows may stay only when
// neither exists and none would be created.
bool GUISelect::CanKeepRows(int count) const {
    // A refill of these rows brings a scroll bar when they do not fit, as AddOption does.
    return GetRowCount() == count && scrollbar == nullptr && tooltip == nullptr && !NeedsScrollbar();
}

// True when the row is exactly what Refill would add for these texts: no icon, texture or tooltip,
// and defaults in the remaining fields. A row altered since then, say by its own colour, counts as
// different and forces the refill.
bool GUISelect::HoldsRow(int index, std::string_view text, std::string_view rightText,
                         std::string_view detail, std::string_view detailRight) const {
    if (index < 0 || index >= GetRowCount())
        return false;
    const GUISelectOption& row = rows[size_t(index)];
    static const GUISelectOption plain;
    return row.text == text && row.rightText == rightText && row.detail == detail &&
           row.detailRight == detailRight && row.icon == -1 && row.texture == nullptr &&
           row.rowTooltip == nullptr && row.header == plain.header && row.tag == plain.tag &&
           row.tag2 == plain.tag2 && row.hasColor == plain.hasColor && row.color == plain.color &&
           row.alpha == plain.alpha;
}

// Leaves the list untouched, with its click and type-ahead state, when the rows already match.
// Otherwise the callback runs again for indexes it was already asked about, so it must give the
// same answer each time.
void GUISelect::Refill(int count, const std::function<RowTexts(int index)>& row) {
    bool same = CanKeepRows(count);
    for (int i = 0; same && i < count; ++i) {
        const RowTexts texts = row(i);
        same = HoldsRow(i, texts.text, texts.rightText, texts.detail, texts.detailRight);
    }
    if (same)
        return;
    Clear();
    for (int i = 0; i < count; ++i) {
        // The old rows are gone by now, so the callback must not return texts that live in them.
        const RowTexts texts = row(i);
        AddItem(std::string(texts.text), std::string(texts.rightText), -1, std::string(texts.detail),
                std::string(texts.detailRight), nullptr, nullptr);
    }
}

void GUISelect::Reset(int selection) {
    Clear();
    Restart(selection);
}

void GUISelect::Restart(int selection) {
    // Stored without a range check, since the rows may be added later; until then GetItem returns
    // null for it.
    selected = selection;
    marked = -1;
    // With an empty filter the shown rows are already complete and need no new run.
    if (!filter.empty()) {
        filter.clear();
        ApplyFilter();
    }
    ForgetOwnInput();
}

void GUISelect::ForgetOwnInput() {
    // Cancels a double click still waiting for the event pump, which compares this number with the
    // one it captured.
    ++clickGeneration;
    ForgetClick();
    typedPrefix.clear();
    ForgetMatches();
    lastTypingTime.reset();
}

// Keeps the rows but replaces the scroll bar, so the list starts again from the top.
void GUISelect::KeepRows() {
    DetachTooltip();
    if (scrollbar != nullptr) {
        RemoveChild(scrollbar, true);
        scrollbar = nullptr;
    }
    if (NeedsScrollbar()) {
        CreateScrollbar();
        LayoutScrollbar();
    }
}

bool GUISelect::NeedsScrollbar() const {
    // The frame takes two pixels: a list 102 high with 20-pixel rows holds five, and the sixth
    // shown row needs a bar. The height test also guards the division.
    return rowHeight > 0 && int(shownRows.size()) > (requestedHeight - 2) / rowHeight;
}

void GUISelect::SetFilter(std::string text) {
    filter = std::move(text);
    ApplyFilter();
    // The bar's range follows the new number of shown rows, and a value beyond it is pulled back.
    LayoutScrollbar();
}

// `wanted` must be the filter in lower case already; callers convert it once for a whole run
// instead of once per row.
bool GUISelect::PassesFilter(const GUISelectOption& row, const std::string& wanted) const {
    return filter.empty() || ToLower(row.text).find(wanted) != std::string::npos;
}

void GUISelect::ApplyFilter() {
    ForgetMatches();
    ShowPassingRows();
}

// Rows only appended keep the places of the rows shown before them, and with them the matches.
void GUISelect::ShowPassingRows() {
    shownRows.clear();
    const std::string wanted = ToLower(filter);
    for (GUISelectOption& row : rows) {
        if (PassesFilter(row, wanted)) {
            // These pointers hold only until rows reallocates or is cleared, so whoever does that
            // has to rebuild or empty shownRows.
            shownRows.push_back(&row);
        }
    }
}

void GUISelect::SetSelected(int index) {
    // An index out of range falls back to row 0, not to no selection; in an empty list
    // GetSelectedItem still returns null.
    selected = index >= 0 && index < GetRowCount() ? index : 0;
}

GUISelectOption* GUISelect::GetItem(int index) {
    // Counts all rows, including those hidden by the filter. The pointer lasts only until the rows
    // move or are cleared.
    return index >= 0 && index < GetRowCount() ? &rows[size_t(index)] : nullptr;
}

GUISelectOption* GUISelect::GetSelectedItem() {
    return GetItem(selected);
}

std::string GUISelect::GetSelectedText() {
    GUISelectOption* row = GetSelectedItem();
    return row != nullptr ? row->text : std::string();
}

bool GUISelect::IsCovered(int px, int py) {
    if (window == nullptr) {
        return false;
    }
    GUIControl* top = window->GetGUI()->WindowAt(float(px), float(py));
    // The list's own parts, its parent and its other ancestors do not cover it; a different window
    // on top does, and so does no window at all not.
    return top != nullptr && top != this && top != parent && !top->IsAncestorOf(this) && !IsAncestorOf(top);
}

bool GUISelect::InScrollbarStrip(int px) const {
    // In a list 200 wide the strip starts at offset 184, exactly where PlaceInsideRightEdge puts
    // the bar.
    return scrollbar != nullptr && px - x > requestedWidth - ScrollbarStrip;
}

GUISelectOption* GUISelect::ItemAt(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden) || IsCovered(px, py) || InScrollbarStrip(px) || rowHeight <= 0) {
        return nullptr;
    }
    // The 1 is the top frame line. Scrolled by 30, a point 12 below the list's top with 20-pixel
    // rows gives 41 / 20, place 2.
    int64_t row = (int64_t(GetScrollValue()) + py - y - 1) / rowHeight;
    // Limited by the number of all rows, then tested against the shown ones. Unfiltered, a point
    // below the last row therefore yields the last row; with rows filtered out it yields null. An
    // empty list ends at 0 and fails the test too.
    row = std::max<int64_t>(std::min<int64_t>(row, GetRowCount() - 1), 0);
    return size_t(row) < shownRows.size() ? shownRows[size_t(row)] : nullptr;
}

int GUISelect::ShownPlaceOf(int index) const {
    for (size_t place = 0; place < shownRows.size(); ++place) {
        if (shownRows[place]->index == index) {
            return int(place);
        }
    }
    // The row is hidden by the filter or does not exist.
    return -1;
}

void GUISelect::SelectShownPlace(int place) {
    // Converts a place among the shown rows to an index into all rows; the place must be a valid
    // one.
    selected = shownRows[size_t(place)]->index;
}

// Up and Down walk the shown rows, so that rows hidden by the filter are passed over.
void GUISelect::SelectNext() {
    for (GUISelectOption* row : shownRows) {
        // The shown rows ascend by index, so the first larger one is the nearest. This also works
        // when the selected row itself is hidden or nothing is selected.
        if (row->index > selected) {
            selected = row->index;
            ScrollToSelected();
            return;
        }
    }
}

void GUISelect::SelectPrevious() {
    for (auto it = shownRows.rbegin(); it != shownRows.rend(); ++it) {
        if ((*it)->index < selected) {
            selected = (*it)->index;
            ScrollToSelected();
            return;
        }
    }
}

// Moves the list by the least that brings the whole row into view, and not at all when it is
// already there or filtered out.
void GUISelect::ScrollToSelected() {
    int place = ShownPlaceOf(selected);
    if (scrollbar == nullptr || place < 0) {
        return;
    }
    int value = scrollbar->value;
    int top = place * rowHeight;
    if (value > top) {
        scrollbar->SetValue(top);
        return;
    }
    int bottom = (place + 1) * rowHeight;
    if (value + requestedHeight - 2 < bottom) {
        // Aligns the row with the bottom edge: place 6 of 20-pixel rows ends at 140, so a list 102
        // high scrolls to 40.
        scrollbar->SetValue(bottom - requestedHeight + 2);
    }
}

void GUISelect::CreateScrollbar() {
    scrollbar = new GUIScrollbar();
    AddChild(scrollbar, true);
    scrollbar->fillColor = 0;
}

// Shows the bar even when the rows fit. The maximum is then zero or negative, which holds the
// value at 0.
void GUISelect::ShowScrollbar() {
    if (scrollbar == nullptr) {
        CreateScrollbar();
    }
    LayoutScrollbar();
}

void GUISelect::LayoutScrollbar() {
    if (scrollbar == nullptr) {
        return;
    }
    scrollbar->PlaceInsideRightEdge(*this);
    // What does not fit is the range: ten 20-pixel rows in a list 102 high give 100. Computed as
    // double and clamped, so that a huge list cannot overflow int.
    double content = double(shownRows.size()) * rowHeight - (requestedHeight - 2);
    int maximum = int(std::clamp<double>(content, INT32_MIN, INT32_MAX));
    scrollbar->SetMax(maximum);
    scrollbar->SetValue(scrollbar->value);
    scrollbar->SetPageSize(requestedHeight - 2, maximum + requestedHeight - 2);
}

int GUISelect::GetScrollValue() const {
    return scrollbar != nullptr ? scrollbar->value : 0;
}

void GUISelect::SetScrollValue(int value) {
    if (scrollbar != nullptr) {
        scrollbar->SetValue(value);
    }
}

void GUISelect::OnPress(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden) || IsCovered(px, py) || InScrollbarStrip(px)) {
        return;
    }
    // Kept because a press with left Ctrl sets the marked row instead and must leave the selection
    // as it was.
    int previous = selected;
    if (GUISelectOption* row = ItemAt(px, py)) {
        if (row->header) {
            // A press on a header changes neither selection, unlike one on no row at all, which
            // clears it.
            return;
        }
        selected = row->index;
    } else {
        selected = -1;
    }
    if (window->IsKeyDown(SDLK_LCTRL)) {
        marked = selected;
        selected = previous;
    }
}

// The memory goes back to no row at all: a remembered row 0 would keep the first row from
// recording its click point, and it could then never be double-clicked.
void GUISelect::ForgetClick() {
    lastClickRow = -1;
    lastClickTime = 0;
    lastClickX = 0;
    lastClickY = 0;
}

void GUISelect::OnReleaseInternal(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden)) {
        return;
    }
    if (IsCovered(px, py)) {
        ForgetClick();
        return;
    }
    if (!ContainsWithEdges(px, py)) {
        ForgetClick();
        return;
    }
    // Taken before the row is looked up, so a release on a header or on empty space focuses the
    // list as well.
    window->GetGUI()->focus = this;
    GUISelectOption* row = ItemAt(px, py);
    if (row == nullptr || row->header) {
        ForgetClick();
        return;
    }
    uint64_t now = KWindow::GetTimeMs();
    // Only a second release on the same row can make a double click; one on another row starts a
    // new pair below.
    if (row->index == lastClickRow && lastClickRow >= 0) {
        bool quick = now - lastClickTime <= DoubleClickMs;
        bool near = std::abs(float(px) - lastClickX) <= DoubleClickDistance &&
                    std::abs(float(py) - lastClickY) <= DoubleClickDistance;
        if (quick && near && onActivate) {
            // The handler runs after the event pump, so that it may rebuild or delete this list; a
            // press later in the same pump may have changed the rows, and then it does nothing.
            std::weak_ptr<bool> token = alive;
            // The row's index is captured, not its pointer, because the rows may have moved by the
            // time this runs. The token has to be tested first: once it has expired, no member may
            // be read.
            window->RunLater([this, token, px, py, clicked = row->index, generation = clickGeneration] {
                // A window closed later in the same pump takes no activation either, nor a page
                // put away (another tab pressed).
                if (token.expired() || generation != clickGeneration || IsInClosing() ||
                    HasFlagInChain(GUIControlFlag::Hidden)) {
                    return;
                }
                // Looked up again, since scrolling or filtering may have put another row under the
                // point.
                GUISelectOption* target = ItemAt(px, py);
                if (target == nullptr || target->index != clicked || target->header || !onActivate) {
                    return;
                }
                // Handler and row are both copied, because the call may replace onActivate, clear
                // the rows or delete the list.
                auto handler = onActivate;
                GUISelectOption copy = *target;
                handler(copy);
            });
        }
    } else {
        lastClickRow = row->index;
        lastClickX = float(px);
        lastClickY = float(py);
    }
    // The time moves with each release on a row, while the point stays that of the first. Two
    // releases 700 ms apart do nothing, but a third on the same spot 300 ms later activates.
    lastClickTime = now;
}

void GUISelect::OnMouseMove(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden)) {
        return;
    }
    GUISelectOption* row = ItemAt(px, py);
    // The list never owns a row's tooltip through the base: detach before showing another.
    DetachTooltip();
    if (row != nullptr && row->rowTooltip != nullptr) {
        SetTooltip(row->rowTooltip);
    }
}

void GUISelect::OnScroll(int delta) {
    if (scrollbar != nullptr) {
        // Each unit of delta scrolls 15 pixels, whatever the row height.
        scrollbar->ScrollBy(delta * 15);
    }
}

void GUISelect::Layout() {
    GUIControl::Layout();
    width = requestedWidth;
    height = requestedHeight;
}

bool GUISelect::TypingActive(uint64_t now) const {
    // No recorded time means no typing, which is how Escape and ForgetOwnInput end it at once.
    return lastTypingTime.has_value() && now - *lastTypingTime < TypeAheadMs;
}

void GUISelect::TypeAhead(const std::string& typed) {
    // A lone space neither extends the prefix nor renews its time.
    if (typed == " ") {
        return;
    }
    uint64_t now = KWindow::GetTimeMs();
    // Keys less than a second apart build one text: "a" then "b" looks for "ab", while after a
    // longer pause "b" starts anew.
    if (TypingActive(now)) {
        typedPrefix += typed;
    } else {
        typedPrefix = typed;
    }
    matchCursor = -1;
    lastTypingTime = now;
    matches.clear();
    const std::string wanted = ToLower(typedPrefix);
    for (size_t place = 0; place < shownRows.size(); ++place) {
        // The typed text may stand anywhere in the row, in either case, not just at its beginning.
        // Only shown rows are searched.
        if (ToLower(shownRows[place]->text).find(wanted) != std::string::npos) {
            matches.push_back(int(place));
        }
    }
    if (!matches.empty()) {
        SelectShownPlace(matches.front());
        ScrollToSelected();
        matchCursor = 0;
    }
}

// Up and Down act here only while type-ahead is active, and step through its matches rather than
// through neighbouring rows.
void GUISelect::OnKeyDown(int key) {
    if (key == SDLK_ESCAPE) {
        typedPrefix.clear();
        matchCursor = -1;
        lastTypingTime.reset();
        return;
    }
    uint64_t now = KWindow::GetTimeMs();
    if ((key != SDLK_UP && key != SDLK_DOWN) || !TypingActive(now)) {
        return;
    }
    int count = int(matches.size());
    if (key == SDLK_UP) {
        // Wraps round at both ends: with three matches, Up goes from 0 to 2 and Down from 2 to 0.
        matchCursor = matchCursor > 0 ? matchCursor - 1 : std::max(count - 1, 0);
    } else {
        matchCursor = matchCursor < count - 1 ? matchCursor + 1 : 0;
    }
    // After ForgetMatches the count is 0 while typing may still be active; the cursor then becomes
    // 0 and this test keeps it from reading an empty list.
    if (matchCursor >= 0 && matchCursor < count) {
        SelectShownPlace(matches[size_t(matchCursor)]);
    }
    ScrollToSelected();
    // An arrow key renews the second, so stepping can go on as long as the pauses stay short.
    lastTypingTime = now;
}

void GUISelect::Draw() {
    KGraphics* graphics = GetGraphics();
    int w = requestedWidth;
    int h = requestedHeight;
    DrawThemedFrame(GUIFrameKind::List, 0);
    int scrollWidth = 0;
    if (scrollbar != nullptr) {
        graphics->FillRect(darkColor, x + w - 17, y + 1, 1, h - 2);
        scrollWidth = 16;
    }
    // Rows scrolled partly out of view are drawn whole and cut off here at the frame.
    graphics->SetClip(float(x + 1), float(y + 1), float(x + w - 2), float(y + h - 2));
    // Only the rows in view are visited: a long list costs a frame what a short one does.
    int scroll = GetScrollValue();
    size_t first = rowHeight > 0 && scroll > 0 ? std::min(size_t(scroll / rowHeight), shownRows.size()) : 0;
    // Scrolled by 50 with 20-pixel rows, drawing starts at row 2 with top at y - 9, so its lower
    // 10 pixels show.
    int top = y + 1 - scroll + int(first) * rowHeight;
    for (size_t place = first; place < shownRows.size() && top < y + h - 2; ++place) {
        if (top + rowHeight > y + 1) {
            DrawRow(*shownRows[place], top, scrollWidth);
        }
        top += rowHeight;
    }
    DrawTypeAhead();
    graphics->ResetClip();
}

void GUISelect::DrawRow(const GUISelectOption& row, int top, int scrollWidth) {
    KGraphics* graphics = GetGraphics();
    KFont& font = *window->GetDefaultFont();
    const int w = requestedWidth;
    const int rowX = x + 1;
    if (row.index == selected && !row.header) {
        graphics->FillRect(Grey, rowX, top, w - scrollWidth - 2, rowHeight);
    }

    Texture* texture = row.texture;
    // The row's own texture takes precedence; the icon number is looked up only without one.
    if (texture == nullptr && row.icon > 0) {
        texture = window->GetSpriteStore()->GetTexture(row.icon);
    }
    int iconRoom = 0;
    if (texture != nullptr) {
        // Row height picks the icon size: 16 pixels in 20-pixel rows, 32 in rows of 32 to 36, and
        // otherwise 40 or, without LargeIcons, the texture's own size if it is wider than 32.
        if (rowHeight == 20) {
            graphics->DrawSprite(texture, rowX + 2, top + 2, 16, 16);
        } else if (rowHeight >= 32 && rowHeight <= 36) {
            graphics->DrawSprite(texture, rowX, top, 32, 32);
        } else {
            bool large = HasFlag(GUIControlFlag::LargeIcons);
            int iconW = 40;
            int iconH = 40;
            if (!large && texture->width > 32) {
                iconW = texture->width;
                iconH = texture->height;
            }
            // Icons in other rows are anchored by their right and bottom edges, so a wider one
            // grows to the left. A 40-pixel icon starts at rowX + 5, inside the box drawn for
            // large icons.
            int right = texture->width == 128 ? rowX + 55 : rowX + 45;
            int bottom = texture->width == 128 ? top + 71 : top + 45;
            if (large) {
                graphics->DrawBevelBox(rowX + 4, top + 4, 42, 42, darkColor, lightColor, 0);
            }
            graphics->DrawSprite(texture, right - iconW, bottom - iconH, iconW, iconH);
        }
        // Depends on the texture's own width, not on the size it was drawn at.
        iconRoom = texture->width < 32 ? 20 : 45;
    }

    uint32_t color = textColor;
    // Later steps override earlier ones: the header grey replaces the list's colour, the row's own
    // colour replaces both, and the row's alpha applies to whichever remains.
    if (row.header) {
        color = 0xff969696;
    }
    if (row.hasColor) {
        color = row.color;
    }
    color = WithAlpha(color, row.alpha);
    const int tx = rowX + 5 + iconRoom;
    const int ty = row.header && rowHeight >= 24 ? top + rowHeight / 2 - 9 : top + 2;

    std::string text = row.text;
    std::string right = row.rightText;
    const int room = w - iconRoom - scrollWidth - 14;
    const int leftWidth = font.TextWidth(text);
    const int rightWidth = right.empty() ? 0 : font.TextWidth(right);
    const int ellipsis = font.TextWidth("...");
    // When both texts do not fit, the right one gets at most two fifths and the left one the rest
    // less a gap of 8. With room 170 and texts of 150 and 100, the right gets 68 and the left 94.
    // At 60 pixels or less nothing is shortened.
    if (leftWidth + rightWidth + 8 > room && room > 60) {
        int rightRoom = std::min(rightWidth, room * 2 / 5);
        int leftRoom = room - rightRoom - 8;
        if (leftWidth > leftRoom && leftRoom > ellipsis) {
            // The dots' width is held back from the cut, as they are added after it.
            text = CutText(&font, text, leftRoom - ellipsis, 0, Ellipsis::Appended);
        }
        if (rightWidth > rightRoom && rightRoom > ellipsis) {
            right = CutText(&font, right, rightRoom - ellipsis, 0, Ellipsis::Appended);
        }
    }
    Color textPaint = Color::FromValue(color);
    graphics->DrawText(text, tx, ty, &textPaint, !(color == 0xff000000 && !row.header), nullptr);
    if (!right.empty()) {
        graphics->DrawText(right, x + w - 6 - scrollWidth - font.TextWidth(right), top + 2, &textPaint, true,
                           nullptr);
    }
    if (!row.detail.empty()) {
        Color detailPaint(0x80, 0x80, 0x80, std::clamp(row.alpha, 0, 255));
        const int limit = w - 60;
        if (font.TextWidth(row.detail) > limit) {
            // The first part ends with the character that crosses the limit.
            size_t cut = FitPrefix(font, row.detail, limit) + 1;
            graphics->DrawText(row.detail.substr(0, cut), tx, top + 17, &detailPaint, true, nullptr);
            // substr throws if its start lies past the end, hence the min; a start exactly at the
            // end just gives an empty second line.
            graphics->DrawText(row.detail.substr(std::min(cut, row.detail.size())), tx, top + 30,
                               &detailPaint, true, nullptr);
        } else {
            graphics->DrawText(row.detail, tx, top + 17, &detailPaint, true, nullptr);
        }
    }
    if (!row.detailRight.empty()) {
        Color detailRightPaint = Color::FromValue(0xff808080);
        graphics->DrawText(row.detailRight, x + w - 6 - scrollWidth - font.TextWidth(row.detailRight),
                           top + 17, &detailRightPaint, true, nullptr);
    }
}

void GUISelect::DrawTypeAhead() {
    if (!TypingActive(KWindow::GetTimeMs())) {
        return;
    }
    KGraphics* graphics = GetGraphics();
    KFont& font = *window->GetDefaultFont();
    // The cursor counts from 0, the display from 1: "ab (1/3)" on the first of three matches,
    // "(0/0)" when nothing matches.
    std::string text =
        typedPrefix + " (" + std::to_string(matchCursor + 1) + "/" + std::to_string(matches.size()) + ")";
    int textWidth = font.TextWidth(text);
    // In a list too narrow for it, the box is left out rather than cut.
    if (textWidth + 50 > requestedWidth - 3) {
        return;
    }
    graphics->DrawBevelBox(x, y + requestedHeight - 22, textWidth + 12, 22, 0x50ffffff, 0x50ffffff,
                           0x78000000);
    Color paint(255, 255, 255, 200);
    graphics->DrawText(text, x + 4, y + requestedHeight - 20, &paint, true, nullptr);
}
