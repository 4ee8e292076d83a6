/*
 * Shows an NPC's offers in a dialog with a buy tab and a sell tab, and passes the player's pick on
 * through the request callbacks. Offers are gathered with ClearOffers and AddOffer; OpenWindow
 * then builds or revives the dialog, and FillList turns the offers of the current mode into rows.
 * The mode decides which offers are listed, which hint is drawn and which sell flag a request
 * carries. The list control is looked up by id at each use, so the offers and the mode stay here
 * when the window goes.
 */
#include "dialogs/items_economy/ShoplistWindow.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/GameTooltip.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t TabStripFill = 0x32000000;
constexpr int TabSize = 179;
constexpr uint32_t HintColour = 0xffc0c0c0;
constexpr const char* BuyHint = "Choose an item from the list to buy from the NPC.";
constexpr const char* SellHint = "Choose an item or drop an item here to sell it to the NPC.";
constexpr const char* SellTabNeeded = "Choose the Sell to NPC tab if you want to sell items.";
constexpr const char* NotBoughtHere = "You can not sell this item here.";

std::string Gold(int64_t amount) {
    return FormatThousands(amount) + " gold";
}

// "Sale!" below the NPC's regular price, "Event!" above it, nothing at it.
std::string PriceNote(const ShopOffer& offer) {
    // A value of 100 and a price of 80 give "Sale! From 100 gold": the note names the regular
    // price, since the row already shows the current one.
    if (offer.price < offer.value)
        return "Sale! From " + Gold(offer.value);
    if (offer.price > offer.value)
        return "Event! From " + Gold(offer.value);
    return "";
}

// The group's tab of that id becomes the active one.
void ActivateTab(KGUI& gui, GUITabgroup& tabs, int tabId) {
    // An id that is not found, or that belongs to another kind of control, leaves the active tab
    // as it was.
    if (auto* page = dynamic_cast<GUITab*>(gui.FindUnder(tabs, tabId)))
        tabs.SetActiveTab(page);
}

} // namespace

ShoplistWindow::ShoplistWindow(KWindow& window, Requests requests) : window(window), requests(std::move(requests)) {}

ShoplistWindow::~ShoplistWindow() {
    *alive = false;
    // The flag is cleared before this call, so a hook that runs from here on, even during the
    // removal, already returns early. The hooks share its ownership, which keeps it readable after
    // this object is gone.
    Hide();
}

bool ShoplistWindow::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

void ShoplistWindow::OpenWindow() {
    KGUI& gui = *window.GetGUI();
    // A dialog still closing is taken back as it was left, so its mode, tab, list, default button
    // and focus are set back to the opening state by hand.
    if (ReopenClosingDialog(window, WindowId, Width, Height, "Shop List")) {
        mode = BuyMode;
        if (auto* tabs = dynamic_cast<GUITabgroup*>(gui.FindIn(WindowId, TabsId)))
            ActivateTab(gui, *tabs, BuyTabId);
        if (GUISelect* list = FindList()) {
            list->Restart(0);
            gui.defaultButtonId = ChooseId;
            gui.focus = list;
        }
    }
    // A dialog that is already open skips this block, keeps its tab and mode, and only has its
    // rows brought up to date below.
    if (!gui.FindStayingWindow(WindowId)) {
        mode = BuyMode;
        auto* dialog = new GUIDialog;
        dialog->id = WindowId;
        // 208 is half of Height, 417, rounded down. In a window of 1024 by 768 the dialog lands at
        // 512 - 200 = 312 and 384 - 208 = 176.
        dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - 208, Width, Height);
        dialog->SetTitle("Shop List");
        gui.AddControl(dialog, true);
        dialog->onAfterDraw = [this, dialog, lives = alive] {
            if (!*lives)
                return;
            DrawDialogPanel(window, *dialog, 10, 30, 85);
            DrawHint();
        };

        auto* tabs = new GUITabgroup;
        tabs->id = TabsId;
        tabs->SetRect(dialog->x + 20, dialog->y + 38, 360, 20);
        tabs->SetTabSize(TabSize);
        dialog->AddChild(tabs, true);
        // The fill comes after AddChild, because attaching a control gives it the theme's colours,
        // which would replace one set earlier.
        tabs->fillColor = TabStripFill;
        for (auto [id, title, shown] : {std::tuple{BuyTabId, "Buy from NPC", BuyMode},
                                        std::tuple{SellTabId, "Sell to NPC", SellMode}}) {
            auto* page = new GUITab;
            page->id = id;
            page->title = title;
            tabs->AddTab(page);
            page->fillColor = 0;
            // The init capture copies the mode out of the structured binding, which a lambda
            // cannot capture by name before C++20 and which ends with each pass of the loop.
            page->onLeftPress = [this, shown = shown, lives = alive] {
                if (*lives)
                    ShowTab(shown);
            };
        }
        // The buy tab was added first, so the front tab agrees with the BuyMode set above.
        tabs->SetActiveTab(tabs->GetTabs().front());

        auto* list = new GUISelect;
        list->id = ListId;
        list->SetRect(dialog->x + 20, dialog->y + 65, 360, 252);
        list->rowHeight = RowHeight;
        list->onActivate = [this, lives = alive](GUISelectOption&) {
            if (*lives)
                Choose();
        };
        dialog->AddChild(list, true);
        list->fillColor = DialogPanelFill;

        AddDialogLine(*dialog, 7, 372, 386);
        AddDialogButton(*dialog, "Choose", ChooseId, 92, 382, 95, 25)->onClick = [this, lives = alive](int, int) {
            if (*lives)
                Choose();
        };
        AddDialogButton(*dialog, "Close", CloseId, 213, 382, 95, 25)->onClick = [this, lives = alive](int, int) {
            if (*lives)
                Hide();
        };
        gui.defaultButtonId = ChooseId;
        gui.focus = list;
    }
    // Runs for a new, a revived and an already open dialog alike, so that offers replaced since
    // the last fill show up in each case.
    FillList();
}

// Starts a new shop list. Clearing autoSwitched lets FillList change to the sell tab by itself
// once more. Rows on screen stay until the next FillList.
void ShoplistWindow::ClearOffers() {
    for (std::vector<ShopOffer>& list : offers)
        list.clear();
    autoSwitched = false;
}

// A full list drops the offer without notice, while the other list can still take its own.
void ShoplistWindow::AddOffer(const ShopOffer& offer) {
    std::vector<ShopOffer>& list = offers[offer.secondList ? NpcSells : NpcBuys];
    if (static_cast<int>(list.size()) < MaxShopOffers)
        list.push_back(offer);
}

GUISelect* ShoplistWindow::FindList() const {
    return dynamic_cast<GUISelect*>(window.GetGUI()->FindIn(WindowId, ListId));
}

// Appends a row for each offer and tags it with the item id, which FillList, Choose and DrawHint
// read back later. With heldOnly, offers with nothing in the bag are left out.
void ShoplistWindow::AddRows(GUISelect& list, const std::vector<ShopOffer>& shown, bool heldOnly) {
    ItemTypes& types = ItemTypes::GetInstance();
    for (const ShopOffer& offer : shown) {
        if (heldOnly && offer.inBag == 0)
            continue;
        ItemType* type = types.Get(offer.itemId);
        auto* tooltip = new GameTooltip;
        // Without a known type the row has no name and its tooltip stays unbuilt. HoldsRowsOf
        // compares type revisions, so the row is made anew once the type changes.
        if (type)
            tooltip->BuildItemTooltip(type, nullptr, 1, 0);
        GUISelectOption row(type ? type->name : "", Gold(offer.price), Thing::GetSpriteIndex(offer.itemId, 1, nullptr),
                            PriceNote(offer), offer.inBag > 0 ? std::to_string(offer.inBag) + " in bag" : "",
                            nullptr, tooltip);
        row.tag = offer.itemId;
        list.AddOption(row);
    }
}

bool ShoplistWindow::HoldsRowsOf(const GUISelect& list, const std::vector<ShopOffer>& shown) const {
    // The serial tells this list control from an earlier one: a rebuilt window starts with an
    // empty list even when the offers are the same.
    if (list.serial != filled.listSerial || shown != filled.offers)
        return false;
    // Another item's type arriving leaves these rows as they are.
    const ItemTypes& types = ItemTypes::GetInstance();
    // The offers were found equal above, so both vectors have the same length and the index fits
    // typeRevisions too.
    for (size_t i = 0; i < shown.size(); ++i)
        if (types.GetRevision(shown[i].itemId) != filled.typeRevisions[i])
            return false;
    return true;
}

void ShoplistWindow::FillList() {
    GUISelect* list = FindList();
    if (!list)
        return;
    // A shop whose NPC only buys opens on its sell tab, once a shop list.
    if (mode == BuyMode && offers[NpcSells].empty() && !offers[NpcBuys].empty() && !autoSwitched) {
        KGUI& gui = *window.GetGUI();
        if (auto* tabs = dynamic_cast<GUITabgroup*>(gui.FindIn(WindowId, TabsId)))
            ActivateTab(gui, *tabs, SellTabId);
        mode = SellMode;
        // With no offers to buy and three to sell, the buy tab would be empty, so the sell tab is
        // shown instead. The flag keeps a later refill from pulling the player away after a return
        // to the buy tab.
        autoSwitched = true;
    }
    // The names cross over: in buy mode the player buys, so the list shows what the NPC sells.
    const std::vector<ShopOffer>& shown = offers[mode == BuyMode ? NpcSells : NpcBuys];
    if (HoldsRowsOf(*list, shown)) {
        // The rows' pictures are of the moment they were made: an animated item's moves on.
        list->KeepRows();
        for (int i = 0; i < list->GetRowCount(); ++i)
            if (GUISelectOption* row = list->GetItem(i); !row->header)
                row->icon = Thing::GetSpriteIndex(static_cast<uint32_t>(row->tag), 1, nullptr);
    } else {
        list->Clear();
        // Held items come first under a heading of their own, which is left out when the bag has
        // none of them. Three offers with one held make 2 headings + 1 + 3 = 6 rows.
        if (std::any_of(shown.begin(), shown.end(), [](const ShopOffer& offer) { return offer.inBag != 0; })) {
            list->AddSimpleItem("Inventory items", "");
            AddRows(*list, shown, true);
        }
        list->AddSimpleItem("All offers", "");
        AddRows(*list, shown, false);
        // Recorded only after a rebuild, so that the next comparison is with what the rows were
        // really made from. The offers are copied because ClearOffers empties the originals.
        filled.listSerial = list->serial;
        filled.offers = shown;
        filled.typeRevisions.clear();
        for (const ShopOffer& offer : shown)
            filled.typeRevisions.push_back(ItemTypes::GetInstance().GetRevision(offer.itemId));
    }
    list->ScrollToSelected();
}

// Pressing the tab already shown keeps the selection. A real change resets it, as an index into
// one list means nothing in the other, and does so before FillList scrolls to the selected row.
void ShoplistWindow::ShowTab(Mode shown) {
    if (mode != shown) {
        mode = shown;
        if (GUISelect* list = FindList())
            list->selected = 0;
    }
    FillList();
}

void ShoplistWindow::Hide() {
    KGUI& gui = *window.GetGUI();
    if (!gui.FindWindow(WindowId))
        return;
    // The default button is given up before the dialog closes, so that the GUI does not keep an id
    // whose button is gone.
    gui.ReleaseDefaultButton(ChooseId);
    CloseDialogToChat(gui, WindowId);
}

bool ShoplistWindow::ContainsPoint(int x, int y) const {
    const GUIControl* dialog = window.GetGUI()->FindWindow(WindowId);
    // A dialog at x 100 with a width of 400 contains the points from 101 to 499.
    return dialog && dialog->x < x && x < dialog->x + dialog->width && dialog->y < y && y < dialog->y + dialog->height;
}

// Checks the mode first and then the NPC's wishes; each refusal tells the player why and requests
// nothing. An accepted drop sends the same request as Choose does on the sell tab.
void ShoplistWindow::OnItemDropped(uint32_t itemId) {
    auto say = [this](const char* text) {
        if (requests.serverLine)
            requests.serverLine(text);
    };
    if (mode == BuyMode) {
        say(SellTabNeeded);
        return;
    }
    const std::vector<ShopOffer>& bought = offers[NpcBuys];
    if (std::none_of(bought.begin(), bought.end(), [&](const ShopOffer& offer) { return offer.itemId == itemId; })) {
        say(NotBoughtHere);
        return;
    }
    if (requests.select)
        requests.select(itemId, 1);
}

void ShoplistWindow::Choose() {
    GUISelect* list = FindList();
    if (!list)
        return;
    GUISelectOption* row = list->GetSelectedItem();
    // Headings stand for no offer. The test for a positive tag also keeps the cast below from
    // turning a negative one into a huge item id.
    if (!row || row->header || row->tag <= 0)
        return;
    if (requests.select)
        requests.select(static_cast<uint32_t>(row->tag), mode == SellMode ? 1 : 0);
}

void ShoplistWindow::DrawHint() {
    GUIControl* dialog = window.GetGUI()->FindWindow(WindowId);
    if (!dialog)
        return;
    KGraphics& graphics = *window.GetGraphics();
    KGUI& gui = *window.GetGUI();
    graphics.DrawBevelBox(dialog->x + 20, dialog->y + 326, dialog->width - 40, 25, gui.root->lightColor,
                          gui.root->darkColor, 0);
    Color colour = Color::FromValue(HintColour);
    graphics.DrawText(mode == BuyMode ? BuyHint : SellHint, dialog->x + 25, dialog->y + 331, &colour, true,
                      window.GetDefaultFont());
    GUISelect* list = FindList();
    if (!list || list->marked < 0)
        return;
    if (GUISelectOption* row = list->GetItem(list->marked); row && row->tag > 0 && requests.rowMarked)
        requests.rowMarked(static_cast<uint32_t>(row->tag));
    // Reset for a heading or a missing callback as well, so that a mark is handled by one draw and
    // not reported again by the next.
    list->marked = -1;
}
