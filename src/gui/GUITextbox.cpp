// Text box. Index:
//   editing      SetText, InsertText, AppendLine, Delete*, SelectAll, ApplyKey
//   shown text   GetDisplayText, WrapText, FindLineStart, IndexAtPoint, GetSelectedText, GetLineTextAt
//   scrolling    EnableScrollbar, UpdateScrollbar, ScrollToEnd, GetLinesBelow
//   reset button SetResetButton, Layout
//   drawing      Draw
//   mouse        OnPress, OnMouseMove, OnReleaseInternal, OnScroll
//
// Text comes from the server too: every colour code is read with a bounds check, and caret and
// selection are kept inside the text after every change.
#include "gui/GUITextbox.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SystemCursor.h"
#include "engine/TextPiece.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"

#include <SDL_keycode.h>

namespace {
constexpr size_t Reserve = 10000;
constexpr size_t SingleLineLimit = 255;
constexpr size_t MultiLineLimit = 5000000;
// InsertText trims to this after each insertion, so the multi-line limit above bounds just the
// moment before trimming.
constexpr size_t KeptLength = 5000;
constexpr int LineHeight = 14;
constexpr int LookBack = 20;

constexpr int KeyDelete = 0x7f;

constexpr char KeywordBegin = 0x03;
constexpr char KeywordEnd = 0x04;
constexpr char LineFeed = 0x0a;
constexpr char SoftBreak = 0x0d;

// A line feed belongs to the stored text, while a soft break is added by WrapText and is not
// counted as a text position.
bool IsBreak(unsigned char byte) {
    return byte == LineFeed || byte == SoftBreak;
}

// An empty piece reaches 4 pixels left and 5 right of its start, and DrawShownText widens it glyph
// by glyph. Starting at 100 with glyphs of 7 and 6 pixels, it covers 96 to 118.
GUITextboxKeyword KeywordPiece(int left, int top) {
    GUITextboxKeyword piece;
    piece.x1 = float(left - 4);
    piece.y1 = float(top);
    piece.x2 = piece.x1 + 9;
    piece.y2 = float(top + 17);
    return piece;
}
} // namespace

GUITextbox::GUITextbox() {
    text.reserve(Reserve);
    shownText.reserve(Reserve);
}

KFont* GUITextbox::Font() const {
    return window != nullptr ? window->GetDefaultFont() : nullptr;
}

// Without a window (a box filled before it is attached) text measures nothing.
int GUITextbox::GlyphWidth(unsigned char byte) const {
    KFont* font = Font();
    // Glyphs are numbered from the space, so 'A' (65) is glyph 33. Breaks and other control bytes
    // have no width.
    return font != nullptr && byte >= 0x20 ? font->GlyphWidth(uint16_t(byte - 32)) : 0;
}

void GUITextbox::ClampPositions() {
    const int length = int(text.size());
    caret = std::clamp(caret, 0, length);
    selectionStart = std::clamp(selectionStart, 0, length);
    selectionEnd = std::clamp(selectionEnd, 0, length);
}

// Has to follow each change of the text. An empty shownText is the sign for Shown and Draw to
// rebuild it, and lineCount no longer matches the text.
void GUITextbox::Changed() {
    shownText.clear();
    rowsCounted = false;
    ClampPositions();
}

// ---- editing ----

void GUITextbox::SetText(const std::string& newText) {
    // Neither the length limits nor the trimming of InsertText apply here.
    text = newText;
    selectionStart = selectionEnd = 0;
    caret = int(text.size());
    Changed();
}

// The force flag lets AppendLine write into a read-only box, which typing and pasting cannot do.
void GUITextbox::InsertText(std::string inserted, bool force) {
    if (!force && IsReadOnly()) {
        return;
    }
    // Comes first because it shortens the text and moves the caret to where the selection began.
    // In a read-only box it does nothing, so a selection in a log survives new lines.
    DeleteSelection();
    const size_t limit = IsMultiLine() ? MultiLineLimit : SingleLineLimit;
    // A single-line box with 250 characters takes 5 of 10 inserted ones. The comparison inside
    // keeps the unsigned subtraction from wrapping when the text is already over the limit.
    if (text.size() + inserted.size() > limit) {
        inserted.resize(limit > text.size() ? limit - text.size() : 0);
    }
    // Read-only boxes append at the end, wherever the caret is.
    if (IsReadOnly() || size_t(caret) >= text.size()) {
        text += inserted;
    } else {
        text.insert(size_t(caret), inserted);
    }
    caret += int(inserted.size());
    if (text.size() > KeptLength) {
        // Long logs lose their oldest characters; what stays keeps its caret and selection.
        const int removed = int(text.size() - KeptLength);
        text.erase(0, size_t(removed));
        // At 5020 characters 20 are lost and each position moves back by 20; one that pointed into
        // the lost part turns negative until Changed clamps it.
        caret -= removed;
        selectionStart -= removed;
        selectionEnd -= removed;
    }
    Changed();
}

void GUITextbox::AppendLine(const std::string& line, Color color, bool scrollToEnd) {
    const uint32_t value = color.Value();
    std::string built;
    // Lines in the default colour or in opaque black are stored without codes and so appear in
    // textColor. Others get a code of one marker and four colour bytes in front, and a byte behind
    // that returns to textColor.
    if (value != textColor && value != 0xff000000) {
        built += char(SetColourCode);
        built += char(color.red);
        built += char(color.green);
        built += char(color.blue);
        built += char(color.alpha);
        built += line;
        built += char(StartColourCode);
    } else {
        built = line;
    }
    built += LineFeed;
    // The old row count can be reused only if it was made for the present text and width.
    const bool counted = rowsCounted && countedRoom == WrapRoom() && IsMultiLine();
    const int rows = lineCount;
    const size_t sizeBefore = text.size();
    // Copied just when the insertion is going to trim the front, since the lost characters are
    // needed to work out their rows.
    const std::string before = counted && sizeBefore + built.size() > KeptLength ? text : std::string();
    InsertText(built, true);
    // Counting the new rows alone spares wrapping the whole log for each line; without a result,
    // WrapText below sets lineCount afresh.
    std::optional<int> rowsNow = counted ? RowsAfterAppend(rows, before, sizeBefore, built) : std::nullopt;
    if (rowsNow)
        lineCount = *rowsNow;
    else
        WrapText(text);
    // Set again here because InsertText cleared it through Changed.
    rowsCounted = true;
    countedRoom = WrapRoom();
    if (scrollToEnd) {
        // The scroll range has to include the new rows before the value can move to the end.
        UpdateScrollbar();
        ScrollToEnd();
    }
}

// True means that something was erased, which tells DeleteBack and DeleteForward that the key
// press is used up.
bool GUITextbox::DeleteSelection() {
    if (IsReadOnly() || selectionStart == selectionEnd) {
        return false;
    }
    // Dragging backwards leaves the start behind the end: from 8 to 3 erases five characters at 3
    // and puts the caret there.
    const int lo = std::min(selectionStart, selectionEnd);
    const int hi = std::max(selectionStart, selectionEnd);
    text.erase(size_t(lo), size_t(hi - lo));
    caret = lo;
    selectionStart = selectionEnd = 0;
    Changed();
    return true;
}

void GUITextbox::DeleteBack() {
    // The read-only test is needed on its own, because DeleteSelection also returns false for a
    // read-only box and the code would go on to erase a character.
    if (IsReadOnly() || DeleteSelection()) {
        return;
    }
    if (caret > 0) {
        text.erase(size_t(caret - 1), 1);
        --caret;
        Changed();
    }
}

void GUITextbox::DeleteForward() {
    if (IsReadOnly() || DeleteSelection()) {
        return;
    }
    if (size_t(caret) < text.size()) {
        text.erase(size_t(caret), 1);
        Changed();
    }
}

void GUITextbox::SelectAll() {
    selectionStart = 0;
    selectionEnd = int(text.size());
}

void GUITextbox::ApplyKey(int key, int character, bool ctrl, bool shift, bool arrowKeysToGame) {
    if (HasFlag(GUIControlFlag::Disabled)) {
        return;
    }
    // Typed characters arrive sign-extended; only the low bits carry them.
    const int code = character & 0xffff;
    // When the game takes the arrow keys, the caret moves only with shift held. Moving it leaves
    // the selection as it is.
    if (key == SDLK_LEFT || key == SDLK_RIGHT) {
        if (!arrowKeysToGame || shift) {
            caret = std::clamp(caret + (key == SDLK_LEFT ? -1 : 1), 0, int(text.size()));
        }
    } else if (key == SDLK_HOME) {
        caret = 0;
    } else if (key == SDLK_END) {
        caret = int(text.size());
    } else if (code == 8) {
        DeleteBack();
    } else if (key == KeyDelete) {
        DeleteForward();
    } else if (code == 13) {
        // Enter is swallowed in a single-line box, so no line feed gets in this way.
        if (IsMultiLine()) {
            InsertText(std::string(1, LineFeed), false);
        }
    } else if (ctrl && key == 'v') {
        // Pasting goes through InsertText and so obeys the read-only state and the length limits.
        InsertText(window->GetClipboardText(), false);
    } else if (ctrl && key == 'c') {
        window->SetClipboardText(GetSelectedText());
    } else if (ctrl && key == 'a') {
        SelectAll();
    } else if (key == 0 && code >= 0x20) {
        // Keeps the low byte: a sign-extended 0xffffffe9 passes the test as 0xffe9 and is stored
        // as 0xe9.
        InsertText(std::string(1, char(character & 0xff)), false);
    }
}

// ---- shown text ----

const std::string& GUITextbox::Shown() {
    if (shownText.empty()) {
        shownText = GetDisplayText();
    }
    return shownText;
}

// Also sets firstShown, which the mouse, selection and caret code add to positions in the shown
// text, so the two must come from the same call.
std::string GUITextbox::GetDisplayText() {
    if (!IsMultiLine()) {
        // One asterisk for each byte, so positions stay the same as in the real text.
        std::string copy = HasFlag(GUIControlFlag::Password) ? std::string(text.size(), '*') : text;
        const int room = std::max(requestedWidth - 10, 10);
        // The fewest leading characters to drop so that the rest fits (the width only shrinks
        // as characters are dropped).
        size_t lo = 0;
        size_t hi = copy.size();
        // With eight characters of 10 pixels and room for 50, the middle goes 4 (40 fits), 2 (60
        // is too wide), 3 (50 fits): three are dropped and the last five show.
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (DefaultTextWidth(window, copy.substr(mid)) > room) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        firstShown = int(lo);
        return copy.substr(lo);
    }
    const std::string wrapped = WrapText(text);
    // WrapText has just set lineCount for this text and width, so AppendLine may build on it.
    rowsCounted = true;
    countedRoom = WrapRoom();
    const LineStart first = FindLineStart(wrapped, scrollbar != nullptr ? scrollbar->value : 0);
    firstShown = int(first.index);
    std::string rest = wrapped.substr(first.index);
    // Cuts after the last row that fits: a height of 146 leaves 140 pixels, which is 10 rows.
    rest.resize(FindLineStart(rest, (requestedHeight - 6) / LineHeight).index);
    // The colour in force at the first shown row was set further up, so its code is put back in
    // front.
    return first.color + rest;
}

// Finds the byte after the given number of breaks, hard or soft, along with the colour code still
// in force there. Beyond the last row it gives the end of the text.
GUITextbox::LineStart GUITextbox::FindLineStart(const std::string& wrapped, int line) {
    LineStart start;
    if (line == 0) {
        return start;
    }
    int lines = 0;
    for (TextPiece piece : TextPieces(wrapped)) {
        if (IsBreak(piece.byte)) {
            if (++lines == line) {
                start.index = piece.End();
                return start;
            }
        } else if (piece.IsColour()) {
            start.color = wrapped.substr(piece.at, piece.length);
        } else if (piece.byte == StartColourCode) {
            start.color.clear();
        }
    }
    start.index = wrapped.size();
    return start;
}

// Row counts hold for one value of this, which is why it is stored as countedRoom next to them.
int GUITextbox::WrapRoom() const {
    return requestedWidth - (scrollbar != nullptr ? 40 : 10);
}

int GUITextbox::RowsOf(const std::string& piece) {
    // WrapText overwrites lineCount, so the old value waits here and the swap puts it back.
    int rows = lineCount;
    WrapText(piece);
    std::swap(rows, lineCount);
    return rows;
}

// The wrap starts afresh after every line break, so rows add up line by line. The text before
// must end a line that no colour code swallowed, and what a long log lost must end at a line
// break of the old text's walk that is one of the new text's too; otherwise the whole text is
// wrapped again.
std::optional<int> GUITextbox::RowsAfterAppend(int rows, const std::string& before, size_t sizeBefore,
                                               const std::string& appended) {
    // A length limit may have cut the insertion short; then the new rows cannot be counted from
    // the appended text.
    if (text.size() < appended.size() || text.compare(text.size() - appended.size(), appended.size(), appended) != 0)
        return std::nullopt;
    // For 4990 characters plus 30, trimmed to 5000, this is 20.
    const size_t removed = sizeBefore + appended.size() - text.size();
    if (removed > 0 && (before.size() != sizeBefore || removed > sizeBefore))
        return std::nullopt;
    const std::string& old = removed == 0 ? text : before;
    if (sizeBefore > 0) {
        // A colour code that swallowed the last byte would start among the four bytes before it.
        const size_t codeFrom = sizeBefore - std::min(sizeBefore, ColourCodeLength);
        if (old[sizeBefore - 1] != LineFeed || old.find(char(SetColourCode), codeFrom) < sizeBefore - 1)
            return std::nullopt;
    }
    const int added = RowsOf(appended);
    if (removed == 0)
        return rows + added;
    // After trimming, the text may begin in the middle of a line. Rows are certain again only
    // behind its first line feed.
    size_t firstEnd = std::string::npos;
    for (TextPiece piece : TextPieces(text)) {
        if (piece.byte == LineFeed) {
            firstEnd = piece.End();
            break;
        }
    }
    const size_t keptBefore = text.size() - appended.size();
    if (firstEnd == std::string::npos || firstEnd > keptBefore)
        return std::nullopt;
    // The same line feed counted in the old text: 20 characters lost and a first line ending at 35
    // give 55.
    const size_t lostEnd = removed + firstEnd;
    bool aligned = false;
    // Trimming can cut a colour code in two, after which its remaining bytes read differently. The
    // old walk must therefore see a line feed ending at exactly this place.
    for (TextPiece piece : TextPieces(before)) {
        if (piece.End() >= lostEnd) {
            aligned = piece.End() == lostEnd && piece.byte == LineFeed;
            break;
        }
    }
    if (!aligned)
        return std::nullopt;
    // Swaps the rows of the old beginning for those of what is left of it: from 300 rows, less 3,
    // plus 2, plus 1 added, the result is 300.
    return rows - RowsOf(before.substr(0, lostEnd)) + RowsOf(text.substr(0, firstEnd)) + added;
}

// Besides returning the text with soft breaks, it sets lineCount to the number of breaks of both
// kinds. An unfinished last row is not counted: "ab", a line feed and "cd" give 1.
std::string GUITextbox::WrapText(const std::string& source) {
    const int room = WrapRoom();
    lineCount = 0;
    int lineWidth = 0;
    std::string out;
    out.reserve(source.size() + source.size() / 8);
    // Where the current line began, in the source and in the output. A break is searched for
    // only inside the current line, so a space is never taken twice (which would loop), and
    // never inside a colour code.
    size_t lineStart = 0;
    size_t lineStartOut = 0;
    std::vector<bool> colorByte(source.size(), false);
    for (size_t i = 0; i < source.size(); ++i) {
        const TextPiece piece = PieceAt(source, i);
        const unsigned char byte = piece.byte;
        out.append(source, i, piece.length);
        lineWidth += GlyphWidth(byte);
        if (piece.IsColour()) {
            // Bytes of a colour value can equal a space, so they are marked to keep the search
            // below from breaking there.
            for (size_t k = i + 1; k < piece.End(); ++k) {
                colorByte[k] = true;
            }
            // The loop's own increment then steps to the byte after the code.
            i = piece.End() - 1;
            continue;
        }
        if (byte == LineFeed) {
            lineWidth = 0;
            ++lineCount;
            lineStart = i + 1;
            lineStartOut = out.size();
        }
        if (lineWidth <= room) {
            continue;
        }
        const size_t low = std::max(i >= size_t(LookBack) ? i - LookBack : 0, lineStart);
        // Counts j from i down to low without letting the unsigned value fall below zero. If no
        // space turns up, the row breaks after the byte that overflowed.
        for (size_t j = i + 1; j-- > low;) {
            if (source[j] == ' ' && !colorByte[j]) {
                // Within a row, source and output advance byte for byte, so the distance from the
                // row's start is the same in both. With room for 8 equal glyphs, "hello world"
                // overflows at the 'r'; the output is cut back to "hello", the soft break replaces
                // the space, and the scan resumes at the 'w'.
                out.resize(lineStartOut + (j - lineStart));
                i = j;
                break;
            }
        }
        lineWidth = 0;
        ++lineCount;
        out += SoftBreak;
        lineStart = i + 1;
        lineStartOut = out.size();
    }
    return out;
}

// Takes a point relative to the text's top left corner. The row comes from the height, and glyph
// widths are then added up along that row.
int GUITextbox::IndexAtPoint(int px, int py) {
    const std::string& shown = Shown();
    const int target = py / LineHeight;
    int count = 0;
    int line = 0;
    int lineWidth = 0;
    for (TextPiece piece : TextPieces(shown)) {
        const unsigned char byte = piece.byte;
        if (piece.IsColour()) {
            // Codes take no room on screen but are part of the text, so their bytes count.
            count += int(ColourCodeLength);
            continue;
        }
        if (line == target) {
            const int glyph = GlyphWidth(byte);
            lineWidth += glyph;
            // The middle of a glyph decides the side: for one from 40 to 48, a point at 43 gives
            // the index before it and one at 45 the index after. A break ends the search at the
            // row's end.
            if (lineWidth - glyph / 2 >= px || IsBreak(byte)) {
                break;
            }
            ++count;
        } else if (byte == LineFeed) {
            ++count;
            ++line;
        } else if (byte == SoftBreak) {
            ++line;
        } else {
            ++count;
        }
    }
    return count + firstShown;
}

int GUITextbox::PositionAt(int px, int py) {
    // Takes off the 5-pixel inset of the text. The clamp keeps a point outside the box from giving
    // an index outside the text.
    return std::clamp(IndexAtPoint(px - x - 5, py - y - 5), 0, int(text.size()));
}

std::string GUITextbox::GetSelectedText() {
    std::string copy;
    if (selectionStart == selectionEnd) {
        return copy;
    }
    // Moved into positions of the shown text, so parts of the selection outside it are not copied.
    // A password box yields its asterisks.
    const int lo = std::min(selectionStart, selectionEnd) - firstShown;
    const int hi = std::max(selectionStart, selectionEnd) - firstShown;
    const std::string& shown = Shown();
    int position = 0;
    for (TextPiece piece : TextPieces(shown)) {
        const unsigned char byte = piece.byte;
        if (piece.IsColour()) {
            position += int(ColourCodeLength);
            continue;
        }
        if (byte == SoftBreak) {
            continue;
        }
        if (position >= lo && position < hi) {
            if (byte == LineFeed) {
                // Line feeds leave as carriage return and line feed; colour codes and other
                // control bytes are dropped.
                copy += "\r\n";
            } else if (byte >= 0x20) {
                copy += char(byte);
            }
        }
        ++position;
    }
    return copy;
}

std::string GUITextbox::GetLineTextAt(int py) {
    // Built afresh because scrolling does not clear shownText; otherwise the rows could be those
    // from before a scroll.
    shownText = GetDisplayText();
    const int target = py / LineHeight;
    std::string line;
    int current = 0;
    for (TextPiece piece : TextPieces(shownText)) {
        if (IsBreak(piece.byte)) {
            if (current == target) {
                break;
            }
            ++current;
        } else if (current == target && piece.IsGlyph()) {
            line += char(piece.byte);
        }
    }
    return line;
}

// ---- scrolling ----

void GUITextbox::EnableScrollbar() {
    // The new bar narrows WrapRoom by 30 pixels, so a row count made before it is no longer reused
    // by AppendLine.
    if (scrollbar == nullptr) {
        scrollbar = new GUIScrollbar();
        AddChild(scrollbar, true);
    }
    UpdateScrollbar();
}

void GUITextbox::UpdateScrollbar() {
    if (scrollbar == nullptr) {
        return;
    }
    scrollbar->PlaceInsideRightEdge(*this);
    const int visible = (requestedHeight - 6) / LineHeight;
    scrollbar->SetPageSize(visible, lineCount);
    // With 100 rows and 10 visible the maximum is 90. The value below is pulled back to it when
    // the text has become shorter.
    scrollbar->SetMax(std::max(lineCount - visible, 0));
    scrollbar->SetValue(std::min(lineCount - visible, scrollbar->value));
    scrollbar->SetStep(1);
}

void GUITextbox::ScrollToEnd() {
    if (scrollbar == nullptr) {
        return;
    }
    scrollbar->SetValue(lineCount - (requestedHeight - 6) / LineHeight);
    // The rows move under a mouse that stays still, so a running selection and the keyword
    // rectangles no longer fit what is shown. The next Draw collects the keywords again.
    selecting = false;
    if (keywordsEnabled) {
        hoveredKeyword.reset();
        pressedKeyword.reset();
        keywords.clear();
    }
}

int GUITextbox::GetLinesBelow() const {
    return scrollbar != nullptr ? scrollbar->GetMax() - scrollbar->value : 0;
}

// ---- reset button ----

void GUITextbox::SetResetButton(int iconSprite) {
    // Sprite 0 removes the button. Another sprite creates one, but does not change the icon of a
    // button that is already there.
    if (iconSprite == 0) {
        if (resetButton != nullptr) {
            RemoveChild(resetButton, true);
            resetButton = nullptr;
        }
        return;
    }
    if (resetButton != nullptr) {
        return;
    }
    resetButton = new GUIButton();
    resetButton->SetRect(0, 0, 22, 22);
    resetButton->SetIcon(iconSprite);
    resetButton->onClick = [this](int, int) {
        // Clears the text directly and not through DeleteSelection, so it works on a read-only box
        // too.
        text.clear();
        selectionStart = selectionEnd = 0;
        caret = 0;
        Changed();
    };
    AddChild(resetButton, true);
}

void GUITextbox::Layout() {
    GUIControl::Layout();
    if (resetButton != nullptr) {
        // Placed again on each layout because the button's position does not follow the box by
        // itself; it is disabled while there is nothing to clear.
        resetButton->SetPosition(x + requestedWidth - resetButton->requestedWidth - 1, y + 1);
        resetButton->SetFlag(GUIControlFlag::Disabled, text.empty());
    }
}

// ---- drawing ----

void GUITextbox::Draw() {
    const int w = requestedWidth;
    const int h = requestedHeight;
    // Scrolling and resizing do not go through Changed, so they are noticed here by comparing with
    // the last drawn values.
    if (shownText.empty() || (scrollbar != nullptr && scrollbar->value != lastScrollValue) ||
        w != lastWidth || h != lastHeight) {
        shownText = GetDisplayText();
    }
    lastWidth = w;
    lastHeight = h;
    if (scrollbar != nullptr) {
        // Stored before UpdateScrollbar, so if that moves the value, the next Draw sees the
        // difference and rebuilds the text.
        lastScrollValue = scrollbar->value;
        UpdateScrollbar();
    }

    KGraphics* graphics = GetGraphics();
    GUITheme* theme = GetTheme();
    if (backgroundSprite > 0) {
        theme->DrawBackground(graphics, x, y, w, h, backgroundSprite);
    }
    // Stored in the control itself, so a single-line box keeps this fill after its first Draw.
    if (!IsMultiLine() && fillColor == 0) {
        fillColor = 0x2d000000;
    }
    theme->DrawFrame(graphics, x, y, w, h, lightColor, darkColor, fillColor, GUIFrameKind::Textbox, 0);
    if (scrollbar != nullptr) {
        graphics->FillRect(darkColor, x + w - 17, y + 1, 1, h - 2);
    }

    KFont* font = Font();
    if (font != nullptr) {
        DrawShownText(*font);
    }
}

void GUITextbox::DrawShownText(KFont& font) {
    KGraphics* graphics = GetGraphics();
    const int tx = x + 5;
    // A single line is centred: in a box 24 high it starts 5 pixels down.
    int ty = IsMultiLine() ? y + 1 : y + requestedHeight / 2 - 7;
    if (shownText.empty() && !placeholder.empty()) {
        Color hint = Color::FromValue(0x80ffffff);
        graphics->DrawText(placeholder, tx, ty, &hint, true, nullptr);
    }

    font.SetColor(textColor);
    uint32_t current = textColor;
    uint32_t previous = textColor;
    int caretX = 0;
    int caretY = 0;
    // The loop places the caret behind a glyph or break, so a caret in front of the first one
    // needs its own case.
    if (caret == 0 && firstShown == 0) {
        caretX = tx;
        caretY = ty;
    }
    if (keywordsEnabled) {
        keywords.clear();
    }
    // Queued glyphs are drawn in the colour current when the batch ends.
    const auto changeColor = [&](uint32_t color) {
        // One step of history is kept, which is what the previous-colour code goes back to.
        previous = current;
        current = color;
        font.EndBatch();
        font.BeginBatch();
        font.SetColor(current);
    };
    const int lo = std::min(selectionStart, selectionEnd);
    const int hi = std::max(selectionStart, selectionEnd);
    bool inKeyword = false;
    std::string keywordText;
    size_t keywordFirst = 0;
    GUITextboxKeyword piece;
    int n = 0;
    int lx = 0;
    font.BeginBatch();
    for (TextPiece step : TextPieces(shownText)) {
        const unsigned char byte = step.byte;
        if (IsBreak(byte)) {
            ty += LineHeight;
            lx = 0;
            // A keyword that runs over a row's end gets one rectangle for each row, and its text
            // gets a space where the break was.
            if (inKeyword) {
                keywords.push_back(piece);
                if (!keywordText.empty() && keywordText.back() != ' ') {
                    keywordText += ' ';
                }
                piece = KeywordPiece(tx, ty);
            }
        } else if (byte >= 0x20) {
            const int glyph = font.GlyphWidth(uint16_t(byte - 32));
            const int position = firstShown + n;
            if (lo != hi && position >= lo && position < hi) {
                graphics->FillRect(0x80808080, tx + lx, ty + 1, glyph, LineHeight);
                font.SetColor(current);
            }
            const int cell = byte - 32;
            // The glyph sheet has 32 cells of 16 pixels to a row: 'A' is cell 33, so column 1, row
            // 1, at 16, 16.
            font.DrawGlyph(float(tx + lx), float(ty + 3), 16, 16, float(16 * (cell % 32)),
                           float(16 * (cell / 32)));
            lx += glyph;
            if (inKeyword) {
                piece.x2 += float(glyph);
                keywordText += char(byte);
            }
        }
        // The caret belongs behind this byte when the next position is the caret's. Testing after
        // the byte was handled gives the advanced x, or the start of the next row after a break.
        if ((IsBreak(byte) || byte >= 0x20) && firstShown + n + 1 == caret) {
            caretX = tx + lx;
            caretY = ty;
        }
        if (step.IsColour()) {
            // The text ends inside this code, so no colour can be read and nothing follows it.
            if (!step.IsWhole()) {
                break;
            }
            changeColor(PieceColour(shownText, step));
            n += int(ColourCodeLength);
            continue;
        }
        if (byte == StartColourCode) {
            changeColor(textColor);
        } else if (byte == PreviousColourCode) {
            changeColor(previous);
        } else if (byte == KeywordBegin && keywordsEnabled && !inKeyword) {
            inKeyword = true;
            keywordText.clear();
            // Remembers where this keyword's rectangles begin, so that its end can give them all
            // the full text, which is not known earlier.
            keywordFirst = keywords.size();
            piece = KeywordPiece(tx + lx, ty);
        } else if (byte == KeywordEnd && keywordsEnabled && inKeyword) {
            keywords.push_back(piece);
            for (size_t k = keywordFirst; k < keywords.size(); ++k) {
                keywords[k].text = keywordText;
            }
            inKeyword = false;
        }
        // Keeps n in step with the text, where soft breaks do not exist.
        if (byte != SoftBreak) {
            ++n;
        }
    }
    font.EndBatch();
    font.ResetColor();

    const bool blinkOn = (uint32_t(KWindow::GetTicks()) / 500) % 2 == 1;
    // Both coordinates at 0 mean that the loop did not meet the caret in the shown part. The blink
    // alternates every 500 milliseconds.
    if (!IsReadOnly() && !HasFlag(GUIControlFlag::Disabled) && (caretX != 0 || caretY != 0) && blinkOn &&
        window->GetGUI()->focus == this) {
        graphics->FillRect(textColor, caretX, caretY + 1, 1, 12);
    }
}

// ---- mouse ----

void GUITextbox::OnPress(int px, int py) {
    pressedKeyword.reset();
    if (HasFlag(GUIControlFlag::Hidden) || (scrollbar != nullptr && px >= x + requestedWidth - 17)) {
        return;
    }
    window->GetGUI()->focus = this;
    if (keywordsEnabled) {
        for (const GUITextboxKeyword& keyword : keywords) {
            if (keyword.Contains(float(px), float(py))) {
                // A copy, since Draw rebuilds the list before the release arrives. Returning here
                // keeps a press on a keyword from starting a selection.
                pressedKeyword = keyword;
                return;
            }
        }
    }
    const int position = PositionAt(px, py);
    // In a read-only box a press selects without moving the caret.
    if (!IsReadOnly()) {
        caret = position;
    }
    selecting = true;
    selectionStart = selectionEnd = position;
}

void GUITextbox::OnMouseMove(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden)) {
        return;
    }
    // A running selection comes first, so the cursor does not change when a drag crosses a
    // keyword.
    if (selecting) {
        selectionEnd = PositionAt(px, py);
        if (!IsReadOnly()) {
            caret = selectionEnd;
        }
        return;
    }
    if (!keywordsEnabled) {
        return;
    }
    if (hoveredKeyword) {
        // Tested against the stored copy, which stays valid while Draw refills the list; the
        // cursor is therefore set only on entering and leaving.
        if (!hoveredKeyword->Contains(float(px), float(py))) {
            hoveredKeyword.reset();
            window->SetSystemCursor(SystemCursorArrow);
        }
        return;
    }
    for (const GUITextboxKeyword& keyword : keywords) {
        if (keyword.Contains(float(px), float(py))) {
            hoveredKeyword = keyword;
            window->SetSystemCursor(SystemCursorLink);
            return;
        }
    }
}

void GUITextbox::OnReleaseInternal(int px, int py) {
    // A keyword acts only on the release of the press that landed on it; every release ends the
    // press, so a later drag from elsewhere onto the keyword is a selection, not a click.
    const std::optional<GUITextboxKeyword> released = std::exchange(pressedKeyword, std::nullopt);
    // Nor where a window opened while the button was held lies over the keyword.
    if (released && released->Contains(float(px), float(py)) && WindowOnTopAt(px, py) && keywordHandler) {
        selecting = false;
        // Copies, so that the handler may change or delete this box.
        auto handler = keywordHandler;
        // No member may be used after this call, hence the direct return.
        handler(*released);
        return;
    }
    if (selecting) {
        const int position = PositionAt(px, py);
        if (!IsReadOnly()) {
            caret = position;
        }
        selectionEnd = position;
        selecting = false;
    }
}

void GUITextbox::ForgetOwnInput() {
    selecting = false;
    pressedKeyword.reset();
    // Without this the link cursor would remain, as no later mouse move would find a hovered
    // keyword to leave.
    if (hoveredKeyword) {
        hoveredKeyword.reset();
        if (window != nullptr)
            window->SetSystemCursor(SystemCursorArrow);
    }
}

void GUITextbox::OnScroll(int delta) {
    if (scrollbar != nullptr) {
        scrollbar->ScrollBy(delta);
    }
    // Scrolling moves the keywords away from under the mouse, so neither the hover nor a pending
    // press holds any longer.
    if (hoveredKeyword) {
        hoveredKeyword.reset();
        window->SetSystemCursor(SystemCursorArrow);
    }
    pressedKeyword.reset();
}
