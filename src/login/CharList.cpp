/*
 * Keeps the account's characters as rows and shows them in a window that starts the game with the
 * chosen one. The rows are filled first, then the window is opened and the list is filled from the
 * rows, since filling does nothing while the list does not exist. List entries and rows share
 * their index, which is how a selection leads back to a character. Entering hands the name to the
 * protocol and asks the login store for a ticket, and the store's idle state holds back further
 * attempts.
 */
#include "login/CharList.h"

#include "app/CrashReporting.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "engine/UnixTime.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "login/LoginStore.h"
#include "login/WebPage.h"
#include "protocol/Protocol.h"
#include "world/OutfitLooks.h"

namespace {

constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t LabelColor = 0xffc8c8c8;
constexpr uint32_t NotPremiumColor = 0xff3232c8;
constexpr uint32_t PremiumColor = 0xff00c800;
constexpr int RowHeight = 50;
// A preview is the look's first walking frame facing south.
constexpr int PreviewColourDistance = 12;
constexpr int PreviewDirection = 0;

// Takes x and y relative to the dialog and turns them into screen positions, so the dialog's own
// rectangle must be set before. The button is returned for the caller to attach its click handler.
GUIButton* AddButton(GUIControl* dialog, int id, const char* label, int x, int y, int w) {
    auto* button = new GUIButton;
    button->id = id;
    button->SetText(label);
    button->SetRect(dialog->x + x, dialog->y + y, w, 25);
    dialog->AddChild(button, true);
    return button;
}

} // namespace

CharList::CharList(LoginStore* store, KWindow& window, Protocol* protocol)
    : protocol(protocol), window(&window), gui(window.GetGUI()), store(store) {}

CharList::~CharList() {
    ClearRows();
}

void CharList::ClearRows() {
    rows.clear();
}

// Stores the row without touching an open list; FillRows has to follow for it to appear and for
// the indexes to match again.
void CharList::AddRow(int id, std::string name, std::string world, std::string worldId, const Outfit& outfit,
                      std::string characterClass, int level) {
    auto row = std::make_unique<CharacterRow>();
    row->id = id;
    row->name = std::move(name);
    row->world = std::move(world);
    row->worldId = std::move(worldId);
    row->outfit = outfit;
    row->characterClass = std::move(characterClass);
    row->level = level;
    rows.push_back(std::move(row));
}

void CharList::OpenWindow() {
    if (gui->FindStayingWindow(WindowId))
        return;
    int x = window->GetWidth() / 2 - Width / 2;
    // 173 is half of Height rounded down, which centres the window: at 1024 by 768 it opens at
    // (352, 211).
    int y = window->GetHeight() / 2 - 173;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(x, y, Width, Height);
    dialog->SetTitle("Character List");
    // This handler and those below capture this object, which therefore has to outlive the window.
    dialog->onAfterDraw = [this] { DrawPremium(); };
    gui->AddControl(dialog, true);
    auto* list = new GUISelect;
    list->id = ListId;
    list->rowHeight = RowHeight;
    list->SetRect(x + 10, y + 30, 300, 202);
    list->onActivate = [this](GUISelectOption&) { EnterGame(); };
    dialog->AddChild(list, true);
    // After adding: the dialog hands its own look down to what it adopts.
    list->fillColor = PanelFill;
    gui->focus = list;
    AddButton(dialog, EnterGameButtonId, "Enter Game", 11, 273, 298)->onClick = [this](int, int) { EnterGame(); };
    AddButton(dialog, NewCharacterButtonId, "New Character", 11, 309, 149)->onClick = [this](int, int) {
        OnNewCharacter();
    };
    AddButton(dialog, CancelButtonId, "Cancel", 159, 309, 149)->onClick = [this](int, int) { OnCancel(); };
    gui->defaultButtonId = EnterGameButtonId;
}

void CharList::FillRows() {
    auto* list = dynamic_cast<GUISelect*>(gui->FindIn(WindowId, ListId));
    if (!list)
        return;
    // The list was given bare pointers to previews that the rows own, so its entries go before the
    // previews are reset.
    list->Clear();
    OutfitLooks* looks = OutfitLooks::GetInstance();
    for (const std::unique_ptr<CharacterRow>& row : rows) {
        row->preview.reset();
        int look = row->outfit.look;
        if (look > 0 && window->GetSpriteStore()->GetTexture(static_cast<unsigned>(look))) {
            const OutfitDefinition& definition = OutfitLooks::GetDefinition(look);
            row->preview = looks->Compose(look, look, definition.walking.ColourDistance(PreviewColourDistance),
                                          PreviewDirection, row->outfit, definition.walking, false);
        }
        // A character without a picture is added all the same, with a null preview, because
        // leaving it out would shift the indexes that EnterGame relies on.
        list->AddItem(row->name, row->world, 0, row->characterClass, "Level " + std::to_string(row->level),
                      row->preview.get(), nullptr);
    }
    list->LayoutScrollbar();
}

void CharList::CloseWindow() {
    // Gives up the default button that OpenWindow claimed. The rows stay, so the window can be
    // opened and filled again without asking for them anew.
    gui->ReleaseDefaultButton(EnterGameButtonId);
    gui->RemoveLater(WindowId);
}

void CharList::OnCancel() {
    CloseWindow();
}

void CharList::OnNewCharacter() {
    OpenWebPage(GameWebPage("/account/account"));
}

void CharList::EnterGame() {
    // As "Enter Game" is off: a double click or Enter while a ticket is asked for or the game
    // connection is made would pair that ticket with another character's name.
    if (!store->IsIdle())
        return;
    auto* list = dynamic_cast<GUISelect*>(gui->FindIn(WindowId, ListId));
    // No selection is a negative index, and the upper check covers rows that were cleared while
    // the list still shows old entries.
    if (!list || list->selected < 0 || static_cast<size_t>(list->selected) >= rows.size())
        return;
    const CharacterRow& row = *rows[static_cast<size_t>(list->selected)];
    CrashReporting::SetWorldContext(row.world);
    // The name is set before the ticket is requested, so that both belong to the same row.
    protocol->SetCharacterName(row.name);
    store->OnGetCharacterTicket(store->Characters().sessionToken, row.id, row.name, row.worldId);
}

PremiumLine CharList::PremiumLineAt(int premiumEnd, int64_t now) {
    // Compared in 64 bits. An end equal to now already counts as expired: with now at 1000, an end
    // of 1000 is not premium and 1001 is.
    if (static_cast<int64_t>(premiumEnd) <= now)
        return {"This account is not premium.", NotPremiumColor, 255};
    return {FormatDurationUntil(premiumEnd, now) + " left", PremiumColor, 305};
}

void CharList::DrawPremium() {
    GUIControl* dialog = gui->FindWindow(WindowId);
    if (!dialog)
        return;
    int x = dialog->x;
    int y = dialog->y;
    KGraphics* graphics = window->GetGraphics();
    GUITheme* theme = gui->theme;
    uint32_t light = dialog->lightColor;
    uint32_t dark = dialog->darkColor;
    // The two lower frames are 300 by 27 and sit one pixel outside the button area of 298 by 25
    // that starts at (11, 273) and (11, 309).
    theme->DrawFrame(graphics, x + 10, y + 272, 300, 27, light, dark, PanelFill, GUIFrameKind::Textbox, 0);
    theme->DrawFrame(graphics, x + 10, y + 308, 300, 27, light, dark, PanelFill, GUIFrameKind::Textbox, 0);
    theme->DrawFrame(graphics, x + 10, y + 242, 300, 20, light, dark, PanelFill, GUIFrameKind::Textbox, 0);
    DrawOutlinedText(graphics, "Premium:", x + 15, y + 244, LabelColor);
    PremiumLine line = PremiumLineAt(premiumEnd, UnixTimeSeconds());
    // Right-aligned by subtracting the text width: a premium text 90 wide starts at 305 - 90 = 215
    // from the window's left.
    DrawOutlinedText(graphics, line.text, x + line.right - DefaultTextWidth(window, line.text), y + 244, line.color);
    // Refreshed on each draw, so the button follows the store without being told of changes.
    // EnterGame checks the same state itself, as the list can start it too.
    if (GUIControl* enter = dialog->FindById(EnterGameButtonId))
        enter->SetFlag(GUIControlFlag::Disabled, !store->IsIdle());
}
