/*
 * Shows a book or other written text over the game view, two pages at a time, and lets the player
 * edit it when the record allows. Open splits the text into pages, ShowPages copies the visible
 * pair into the text boxes, and StorePages copies it back, which has to happen before the pair
 * changes or the text is saved. The text boxes and buttons are the GUI's controls and are reused
 * from one book to the next; Draw places them by the map view while a book is open.
 */
#include "dialogs/library_social/Book.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "world/Map.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr uint32_t PageTextColour = 0xff323232;
constexpr uint32_t LabelColour = 0xff505050;
constexpr int PageWidth = 210;
constexpr int PageHeight = 230;
constexpr int ButtonWidth = 60;
constexpr int ButtonHeight = 20;
constexpr int ButtonsTop = 310;
constexpr int SaveLeft = 165;
constexpr int CloseLeft = 265;
constexpr int LabelTop = 255;
constexpr int LabelBottom = 275;
// Separates pages in the stored text, so it cannot be part of a page's own text.
constexpr char PageBreak = '|';

// Starts hidden and read-only; Open lifts both as the book needs.
GUITextbox* AddPage(KGUI& gui, int id) {
    auto* box = new GUITextbox;
    box->id = id;
    box->AddFlags(GUIControlFlag::Hidden | GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
    gui.AddControl(box, false);
    box->textColor = PageTextColour;
    return box;
}

GUIButton* AddButton(KGUI& gui, int id, const char* text) {
    auto* button = new GUIButton;
    button->id = id;
    button->SetText(text);
    button->AddFlags(GUIControlFlag::Hidden);
    gui.AddControl(button, false);
    return button;
}

// The text's pages, at most Book::MaxPages, into `pages`, whose strings keep their room.
void SplitPages(const std::string& text, std::vector<std::string>& pages) {
    size_t count = 0;
    for (size_t start = 0;;) {
        // Without a further break the find gives npos, which the minimum turns into the end of the
        // text. An empty text thus gives one empty page, and "a|" gives "a" and an empty one.
        size_t end = std::min(text.find(PageBreak, start), text.size());
        if (count == pages.size())
            pages.emplace_back();
        pages[count++].assign(text, start, end - start);
        // Text after the last allowed page is left out.
        if (end == text.size() || count == Book::MaxPages)
            break;
        start = end + 1;
    }
    // Drops pages left over from a longer book opened before.
    pages.resize(count);
}

// A break typed by the player would split the page at the next opening, so "a|b" becomes "ab".
std::string WithoutBreaks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), PageBreak), text.end());
    return text;
}

} // namespace

Book::Book(KWindow& window, Map& map, Requests requests)
    : window(window), map(map), requests(std::move(requests)) {
    // The window must already have its GUI here, as it is used without a check.
    KGUI& gui = *window.GetGUI();
    leftPage = AddPage(gui, LeftPageId);
    rightPage = AddPage(gui, RightPageId);
    saveButton = AddButton(gui, SaveId, "Save");
    saveButton->onClick = [this](int, int) { Save(); };
    closeButton = AddButton(gui, CloseId, "Close");
    closeButton->onClick = [this](int, int) { Close(); };
}

Book::~Book() {
    // Removed at once rather than queued: the buttons call this object. Looked up by id among
    // the root's loose controls, since the GUI may have dropped them already.
    KGUI& gui = *window.GetGUI();
    for (int id : {LeftPageId, RightPageId, SaveId, CloseId})
        if (GUIControl* control = gui.FindScreenControl<GUIControl>(id))
            gui.RemoveControl(control, true);
}

void Book::Open(const BookRecord& book) {
    writable = book.editable;
    itemId = book.itemId;
    position = book.position;
    open = true;
    pageIndex = 0;
    SplitPages(book.text, pages);
    if (writable) {
        size_t wanted = book.value > 0 ? static_cast<size_t>(book.value) : DefaultWritablePages;
        // Only adds empty pages: with a value of 4, the text "a|b" gets two more, while a text
        // longer than the value keeps all its pages. MaxPages bounds both.
        if (pages.size() < std::min(wanted, MaxPages))
            pages.resize(std::min(wanted, MaxPages));
    }
    for (GUITextbox* box : {leftPage, rightPage}) {
        box->ClearFlags(GUIControlFlag::Hidden);
        box->SetFlag(GUIControlFlag::ReadOnly, !writable);
    }
    // A read-only book has no buttons; it is closed by a click beside it.
    for (GUIButton* button : {saveButton, closeButton})
        button->SetFlag(GUIControlFlag::Hidden, !writable);
    ShowPages();
}

// Centres the book on the map view. Worked out from the map on each call, so the book follows when
// the view moves or its tiles change size.
int Book::Left() const {
    return map.viewX + map.tileWidth * Map::ViewColumns / 2 - Width / 2;
}

int Book::Top() const {
    return map.viewY + map.tileHeight * Map::ViewRows / 2 - Height / 2;
}

// The pair starts at pageIndex. A side without a page is cleared, or it would keep the text shown
// before: with three pages, index 2 shows the third page and an empty right side.
void Book::ShowPages() {
    size_t index = static_cast<size_t>(pageIndex);
    leftPage->SetText(index < pages.size() ? pages[index] : std::string());
    rightPage->SetText(index + 1 < pages.size() ? pages[index + 1] : std::string());
}

// Writes the visible pair back at pageIndex, so it must run before the index changes. A side
// without a page behind it is not stored.
void Book::StorePages() {
    size_t index = static_cast<size_t>(pageIndex);
    if (index < pages.size())
        pages[index] = WithoutBreaks(leftPage->GetText());
    if (index + 1 < pages.size())
        pages[index + 1] = WithoutBreaks(rightPage->GetText());
}

void Book::Draw() {
    if (!open)
        return;
    const int left = Left();
    const int top = Top();
    // The pages are written straight on the picture: no fill, no frame.
    for (GUITextbox* box : {leftPage, rightPage}) {
        box->textColor = PageTextColour;
        box->fillColor = 0;
        box->lightColor = 0;
        box->darkColor = 0;
        box->backgroundSprite = 0;
    }
    KGraphics* graphics = window.GetGraphics();
    if (SpriteStore* sprites = window.GetSpriteStore())
        graphics->DrawSprite(sprites->GetTexture(PictureSprite), left, top);
    // Placed on each draw, since Close shrinks the boxes to nothing and the view may have moved.
    leftPage->SetRect(left + 20, top + 15, PageWidth, PageHeight);
    rightPage->SetRect(left + 260, top + 15, PageWidth, PageHeight);
    Color colour = Color::FromValue(LabelColour);
    // The index counts from 0 and the labels from 1: index 2 reads "< Page 3" and "Page 4 >".
    graphics->DrawText("< Page " + std::to_string(pageIndex + 1), left + 95, top + LabelTop, &colour, false,
                       nullptr);
    std::string next = "Page " + std::to_string(pageIndex + 2) + " >";
    // The text's width is taken off so that the label ends at 400 however many digits it has.
    graphics->DrawText(next, left + 400 - DefaultTextWidth(&window, next), top + LabelTop, &colour, false,
                       nullptr);
    if (writable) {
        saveButton->SetRect(left + SaveLeft, top + ButtonsTop, ButtonWidth, ButtonHeight);
        closeButton->SetRect(left + CloseLeft, top + ButtonsTop, ButtonWidth, ButtonHeight);
    }
}

// Returns true when the book has taken the click. The tests run from what belongs to others,
// through the two page labels, to the rest of the game view.
bool Book::OnClick(int x, int y) {
    if (!open)
        return false;
    const int left = Left();
    const int top = Top();
    // "Save" and "Close" take their own presses; presses beside the game view belong to the
    // windows there.
    bool onButtons = y >= top + ButtonsTop && y <= top + ButtonsTop + ButtonHeight &&
                     ((x >= left + SaveLeft && x <= left + SaveLeft + ButtonWidth) ||
                      (x >= left + CloseLeft && x <= left + CloseLeft + ButtonWidth));
    // The button areas count only in a writable book; in a read-only one the buttons are hidden
    // and the spot is handled like the rest of the view.
    if ((writable && onButtons) || !map.IsInsideView(x, y) || IsCovered(x, y))
        return false;
    bool onLabels = y >= top + LabelTop && y <= top + LabelBottom;
    if (onLabels && x >= left && x <= left + 225) {
        // The pair is stored under the old index, before the turn; a read-only text has nothing to
        // store.
        if (writable)
            StorePages();
        // Moves in steps of two from 0, so the index stays even, and on the first pair it stays at
        // 0.
        pageIndex = std::max(0, pageIndex - 2);
        ShowPages();
        return true;
    }
    if (onLabels && x >= left + 270 && x <= left + Width) {
        if (writable)
            StorePages();
        // Turns only if the next pair has at least one page: with three pages, 0 goes to 2, and
        // there 2 + 2 is past the end.
        if (static_cast<size_t>(pageIndex) + 2 < pages.size())
            pageIndex += 2;
        ShowPages();
        return true;
    }
    bool onBook = x >= left && x < left + Width && y >= top && y < top + Height;
    // A click beside a writable book does not close it, which would lose the edits, but the click
    // is still taken.
    if (!writable && !onBook)
        Close();
    return true;
}

bool Book::IsCovered(int x, int y) const {
    KGUI* gui = window.GetGUI();
    GUIControl* under = gui ? gui->ControlAt(static_cast<float>(x), static_cast<float>(y)) : nullptr;
    // The root under the point means that no control lies there.
    if (!under || under == gui->root)
        return false;
    const std::initializer_list<const GUIControl*> own = {leftPage, rightPage, saveButton, closeButton};
    // A control hides the book unless one of the book's own four is its ancestor.
    return std::none_of(own.begin(), own.end(),
                        [under](const GUIControl* mine) { return mine->IsAncestorOf(under); });
}

void Book::Save() {
    if (!open)
        return;
    // The visible pair may hold edits that no page turn has stored yet.
    StorePages();
    std::string text;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Breaks go between pages only, and empty pages keep theirs: "a", "" and "c" become
        // "a||c", which SplitPages turns back into three pages.
        if (i > 0)
            text += PageBreak;
        text += pages[i];
    }
    // A refused text leaves the book open with its edits, so the player can shorten it and save
    // again. Without a saveText function the book just closes.
    if (requests.saveText && !requests.saveText(position, text, itemId)) {
        if (requests.serverLine)
            requests.serverLine(TooLongText);
        return;
    }
    Close();
}

// Leaves the controls hidden, read-only and without area, ready for the next Open. Edits are not
// stored here, so closing without Save drops them.
void Book::Close() {
    open = false;
    writable = false;
    for (GUITextbox* box : {leftPage, rightPage}) {
        box->AddFlags(GUIControlFlag::Hidden | GUIControlFlag::ReadOnly);
        box->SetRect(0, 0, 0, 0);
    }
    for (GUIButton* button : {saveButton, closeButton}) {
        button->AddFlags(GUIControlFlag::Hidden);
        button->SetRect(0, 0, 0, 0);
    }
}
