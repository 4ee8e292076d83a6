/*
 * Holds the bestiary's sort key, order and search text and reports their changes through onChange,
 * without touching the monsters itself. The buttons report at once, while the search box is
 * compared with its last text in Draw. The controls of the grid and of a monster page share the
 * same band, and ShowMonsterControls decides which set is visible.
 */
#include "dialogs/library_social/BestiaryWindowHeader.h"

#include "dialogs/library_social/BestiaryDrawing.h"
#include "engine/KGraphics.h"
#include "gui/GUIButton.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"

namespace {

const char* const SortNames[] = {"Health", "Experience", "Kills", "Alphabetical"};
constexpr int CoinLeft = 700;
// The coin box spans 684 to 784, over the places of the sort and order buttons. That works because
// the two sets are not shown together.
constexpr int CoinBoxLeft = 684;
constexpr int CoinBoxWidth = 100;
constexpr int ButtonHeight = 32;
constexpr int DividerLeft = 16;
constexpr int DividerTop = 44;
constexpr int DividerWidth = 768;
constexpr int TitleCentre = 400;
constexpr int TitleTop = 8;

// Here x and y are offsets in the header, added to its own position.
GUIButton* AddButton(GUIControl& header, int x, int y, int w, int h) {
    auto* button = new GUIButton;
    button->SetRect(header.x + x, header.y + y, w, h);
    header.AddChild(button, true);
    return button;
}

} // namespace

BestiaryWindowHeader::BestiaryWindowHeader() {
    SetSize(Width, Height);
    backButton = AddButton(*this, 16, 0, 100, ButtonHeight);
    backButton->SetText("Close");
    monsterTitle = new GUIText;
    AddChild(monsterTitle, true);
    coinText = new GUIText;
    coinText->SetPosition(736, 8);
    AddChild(coinText, true);
    mapButton = AddButton(*this, 642, 0, 32, ButtonHeight);
    mapButton->SetIcon(MapIcon);
    mapButton->SetTooltipText("Show in map");
    sortButton = AddButton(*this, 644, 0, 100, ButtonHeight);
    sortButton->onClick = [this](int, int) {
        // Steps 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0. The alphabetical key 3 lies outside
        // the round.
        if (sortKey < SteppedSortKeys)
            sortKey = (sortKey + 1) % SteppedSortKeys;
        Changed();
    };
    searchBox = new GUITextbox;
    searchBox->SetRect(290, 2, 200, 28);
    searchBox->SetPlaceholder("Search...");
    AddChild(searchBox, true);
    orderButton = AddButton(*this, 752, 0, 32, ButtonHeight);
    orderButton->onClick = [this](int, int) {
        ascending = !ascending;
        Changed();
    };
    // Starts with the grid's controls, which also hides the title, the coin text and the map
    // button until a page opens.
    ShowMonsterControls(false);
}

BestiaryWindowHeader::~BestiaryWindowHeader() = default;

// Replaces any earlier listener. The click position is dropped, and an empty listener makes the
// button do nothing.
void BestiaryWindowHeader::SetBackButtonClickListener(std::function<void()> listener) {
    backButton->onClick = [listener = std::move(listener)](int, int) {
        if (listener)
            listener();
    };
}

void BestiaryWindowHeader::SetMapButtonClickListener(std::function<void()> listener) {
    mapButton->onClick = [listener = std::move(listener)](int, int) {
        if (listener)
            listener();
    };
}

void BestiaryWindowHeader::SetCoinBalance(int balance) {
    coinText->text = std::to_string(balance);
    coinText->FitToText();
}

void BestiaryWindowHeader::ShowMonsterControls(bool onPage) {
    backButton->SetText(onPage ? "Back" : "Close");
    for (GUIControl* control : {static_cast<GUIControl*>(searchBox), static_cast<GUIControl*>(orderButton),
                                static_cast<GUIControl*>(sortButton)})
        control->SetFlag(GUIControlFlag::Hidden, onPage);
    for (GUIControl* control : {static_cast<GUIControl*>(monsterTitle), static_cast<GUIControl*>(coinText),
                                static_cast<GUIControl*>(mapButton)})
        control->SetFlag(GUIControlFlag::Hidden, !onPage);
}

void BestiaryWindowHeader::SetMonsterTitle(const std::string& name) {
    monsterTitle->text = name;
    // Fitted first, because the centring needs the new width: a title 120 wide starts at 400 - 60
    // = 340. The header is 800 wide, so 400 is its middle.
    monsterTitle->FitToText();
    monsterTitle->SetPosition(x + TitleCentre - monsterTitle->requestedWidth / 2, y + TitleTop);
}

std::string BestiaryWindowHeader::GetSearchText() const {
    return searchBox->GetText();
}

// Calling an empty std::function would throw, so a header without a listener stays silent.
void BestiaryWindowHeader::Changed() {
    if (onChange)
        onChange();
}

void BestiaryWindowHeader::Draw() {
    // Icon and caption are set from the state before the base class draws, so a click shows in the
    // next frame drawn.
    orderButton->SetIcon(ascending ? AscendingIcon : DescendingIcon);
    sortButton->SetText(sortKey >= 0 && sortKey <= 3 ? SortNames[sortKey] : "");
    if (searchBox->GetText() != lastSearch) {
        // Noted before the call, so one edit is reported once; several keys between two frames
        // make a single report.
        lastSearch = searchBox->GetText();
        Changed();
    }
    GUIControl::Draw();
    KGraphics* graphics = GetGraphics();
    if (!graphics)
        return;
    // The coin text's own flag tells whether a page is shown, so the sprite and box appear and
    // vanish with it.
    if (!coinText->HasFlag(GUIControlFlag::Hidden)) {
        DrawBestiarySprite(*this, CoinSprite, x + CoinLeft, y);
        graphics->DrawBevelBox(x + CoinBoxLeft, y, CoinBoxWidth, ButtonHeight, lightColor, darkColor, 0);
    }
    // Two pixels high from 44, the line ends at 46, the header's Height.
    graphics->DrawBevelBox(x + DividerLeft, y + DividerTop, DividerWidth, 2, lightColor, darkColor,
                           lightColor);
}
