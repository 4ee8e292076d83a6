// The "Item Market" window: the lists it keeps, its pages and categories, the offers table and
// its filter, accepting and withdrawing offers, and the panel drawn under the table.
#include "dialogs/items_economy/MarketWindow.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITable.h"
#include "gui/GUITableRow.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "gui/StringFunctions.h"
#include "panels/DialogControls.h"
#include "panels/ItemSlot.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <utility>

namespace {

constexpr int Width = 640;
constexpr int Height = 580;
// Three tabs of 199 take 597 of the 600 pixels OpenWindow gives the strip.
constexpr int TabSize = 199;
constexpr uint32_t TabStripFill = 0x32000000;
constexpr uint32_t TextColour = 0xffc8c8c8;
// The tier is subtracted from this index, so tier 1 uses sprite 12462 and tier 3 uses 12460.
constexpr int TierSprite = 12463;
constexpr int TierIconSize = 16;
constexpr int RowSlotSize = 20;
constexpr int MainSlotSize = 38;
// A point in the "Each Price" column, by which the first category chosen sorts the table.
constexpr int PriceColumnX = 460;
// The count handed to the sprite lookup for an offer's picture, whatever count the offer itself
// has.
constexpr int PicturePieces = 100;
constexpr int TileColumns = 4;
constexpr int TileWidth = 127;
constexpr int TileHeight = 66;
constexpr uint32_t HoveredTileLight = 0x3cffffff;
constexpr uint32_t HoveredTileFill = 0x1e000000;
constexpr uint32_t TileFrame = 0x96000000;
constexpr uint32_t TileFill = 0x32000000;
constexpr int IconSize = 32;
// Item types whose offers are accepted one piece at a time, naming the piece.
constexpr uint32_t PieceFlags = ItemFlag::MarketPiece | ItemFlag::TradedByAmount;

constexpr const char* DropHint = "Please drag an item to be sold on the slot.";

// Shorter text is copied whole; longer text loses its end, which bounds what each kept entry can
// hold.
void Cut(std::string& to, const std::string& text) {
    to.assign(text, 0, MarketWindow::MaxTextLength);
}

// Null is accepted, so callers can pass the result of a lookup straight in.
void Show(GUIControl* control, bool shown) {
    if (control)
        control->SetFlag(GUIControlFlag::Hidden, !shown);
}

// An empty own name matches nothing, so while the name is unknown an offer with an empty player
// name does not count as the player's.
bool OfferedBy(const MarketOffer& offer, const std::string& own) {
    return !own.empty() && offer.playerName == own;
}

// An unknown item type counts as sold by amount, not by piece.
bool SoldByPiece(int itemId) {
    const ItemType* type = ItemTypes::GetInstance().Get(static_cast<unsigned>(itemId));
    return type && type->HasFlag(PieceFlags);
}

void DrawLabel(KWindow& window, const std::string& text, int x, int y) {
    Color colour = Color::FromValue(TextColour);
    window.GetGraphics()->DrawText(text, x, y, &colour, true, window.GetDefaultFont());
}

void DrawPanel(KWindow& window, KGUI& gui, int x, int y, int w, int h) {
    window.GetGraphics()->DrawBevelBox(x, y, w, h, gui.root->lightColor, gui.root->darkColor, DialogPanelFill);
}

// The top left corner of the n-th category tile, four to a row.
std::pair<int, int> TileOrigin(const GUIControl& dialog, size_t n) {
    // Tiles step by 137 and 76 pixels, which leaves gaps of 10 around their 127 by 66. For n = 5
    // the column is 1 and the row is 1, giving x + 187 and y + 191.
    return {dialog.x + 50 + static_cast<int>(n % TileColumns) * 137,
            dialog.y + 115 + static_cast<int>(n / TileColumns) * 76};
}

void DrawItemPicture(KWindow& window, int itemId, int x, int y) {
    if (Texture* texture = window.GetSpriteStore()->GetTexture(
            Thing::GetSpriteIndex(static_cast<uint32_t>(itemId), PicturePieces, nullptr)))
        window.GetGraphics()->DrawSprite(texture, x, y, IconSize, IconSize);
}

// The amount the box reads, as the standard conversion reads it (leading digits, else 0), held
// within an int.
int ReadAmount(const GUITextbox* box) {
    // "12abc" reads as 12 and an empty box as 0. "3000000000" gives 2147483647 whether long has 64
    // bits, where the clamp cuts it, or 32, where strtol already stops there.
    long value = box ? std::strtol(box->GetText().c_str(), nullptr, 10) : 0;
    return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The server's price, which the totals multiply: one that is no number counts as 0.
float CheckedPrice(float price) {
    return std::isfinite(price) ? price : 0;
}

} // namespace

// Built once, on the first call. The order here is the order of the tiles, while the id is what
// offers are matched against. NoCategory has to differ from each id, -1 included, because
// CategoryTileAt returns it when no tile is hit.
const std::vector<MarketCategory>& MarketWindow::Categories() {
    static const std::vector<MarketCategory> categories = {
        {-1, 0, "All Items"},         {1, 1390, "Valuables"},       {2, 2497, "Food"},
        {3, 1731, "Other"},           {4, 1662, "Melee Weapons"},   {5, 2739, "Ranged Weapons"},
        {6, 1687, "Wands"},           {7, 567, "Hand Protectors"},  {8, 574, "Helmets"},
        {9, 582, "Armors"},           {10, 1647, "Legs"},           {11, 1653, "Boots"},
        {12, 1617, "Necklaces"},      {13, 3065, "Rings"},          {14, 1644, "Bracers"},
        {15, 1570, "Gauntlets"}};
    return categories;
}

// The window's GUI has to exist already, since its pointer is dereferenced here.
MarketWindow::MarketWindow(KWindow& window, Requests requests)
    : window(window), gui(*window.GetGUI()), requests(std::move(requests)) {}

// The handlers given to the dialog hold their own copy of the alive flag and test it before
// touching this object. It is cleared first, so a dialog that is still waiting to be deleted does
// nothing when it fires.
MarketWindow::~MarketWindow() {
    *alive = false;
    Close();
    // The rows' slots show the offers' items: they go first.
    ClearItems();
}

// Closes whichever of the four windows are open and drops the two items held for selling. The
// offers themselves stay, without rows, and OpenWindow builds rows for them again.
void MarketWindow::Close() {
    for (int id : {WindowId, SellWindowId, BuyWindowId, HistoryWindowId})
        if (gui.FindWindow(id))
            CloseToChat(id);
    ForgetRows();
    createSellItem.reset();
    sellToBuyerItem.reset();
}

// The two windows that create offers each have a default button, which is given up before its
// window closes.
void MarketWindow::CloseToChat(int windowId) {
    if (windowId == SellWindowId)
        gui.ReleaseDefaultButton(SellCreateId);
    if (windowId == BuyWindowId)
        gui.ReleaseDefaultButton(BuyCreateId);
    CloseDialogToChat(gui, windowId);
}

bool MarketWindow::IsOpen() const {
    return Dialog() != nullptr;
}

GUIDialog* MarketWindow::Dialog() const {
    // Out of the tree, it is going.
    return gui.IsWindow(built.dialog) ? built.dialog : nullptr;
}

// The table is a child of the dialog, so its stored pointer is handed out only while the dialog is
// still in the tree.
GUITable* MarketWindow::Table() const {
    return Dialog() ? built.table : nullptr;
}

// A control of another type under that id reads as absent, so callers have one null check to make.
GUITextbox* MarketWindow::Textbox(int windowId, int id) const {
    return dynamic_cast<GUITextbox*>(gui.FindIn(windowId, id));
}

// Rows and the slot belong to the window's controls; the offers only point at them. These pointers
// have to be dropped whenever the window goes, or later lookups would follow them to deleted
// controls.
void MarketWindow::ForgetRows() {
    for (MarketOffer& offer : offers)
        offer.row = nullptr;
    mainSlot = nullptr;
}

// The rows go first because their slots hold plain pointers to the items. The items then move to
// the spare pool, which is held to MaxOffers, and a shownPage of 0 records that no complete page
// is held.
void MarketWindow::ClearItems() {
    // The scroll bar keeps its place: the page that follows lays it out, cut to its own rows.
    if (GUITable* table = Table())
        table->ClearRows();
    // A page mostly follows one of the same size: its items are made anew, not allocated.
    for (MarketOffer& offer : offers)
        if (offer.item && spareItems.size() < MaxOffers)
            spareItems.push_back(std::move(offer.item));
    offers.clear();
    history.clear();
    shownPage = 0;
}

// Takes the spare added last, or makes a new item when the pool is empty. A spare still carries
// its former offer's state, so it is recycled before it is handed out.
std::unique_ptr<Thing> MarketWindow::TakeItem(uint32_t now) {
    if (spareItems.empty())
        return std::make_unique<Thing>();
    std::unique_ptr<Thing> item = std::move(spareItems.back());
    spareItems.pop_back();
    item->Recycle(now);
    return item;
}

std::string MarketWindow::OwnName() const {
    return requests.playerName ? requests.playerName() : std::string();
}

bool MarketWindow::IsOwn(const MarketOffer& offer) const {
    return OfferedBy(offer, OwnName());
}

// Takes ownership of the item; a null item, or one past MaxOffers, is dropped. Without an open
// window the offer is kept with no row, and OpenWindow adds the row later.
void MarketWindow::AddItem(std::unique_ptr<Thing> item, uint32_t offerId, const std::string& playerName, float price,
                           int offerCategory, bool sell) {
    if (offers.size() >= MaxOffers || !item)
        return;
    // The list no longer matches the page it was filled from. ShowItems sets the serial again once
    // a whole page is in.
    shownPage = 0;
    MarketOffer& offer = offers.emplace_back();
    offer.itemId = static_cast<uint16_t>(item->GetId());
    offer.itemName = ItemTypes::GetInstance().GetName(offer.itemId);
    // Kept together with the name, so that HoldsRowsOf can tell when the name has gone out of
    // date.
    offer.typeRevision = ItemTypes::GetInstance().GetRevision(offer.itemId);
    Cut(offer.playerName, playerName);
    offer.offerId = offerId;
    offer.count = item->GetCount();
    offer.category = offerCategory;
    offer.price = CheckedPrice(price);
    offer.sell = sell;
    // Moved last, because the fields above are read from the item.
    offer.item = std::move(item);
    if (GUITable* table = Table())
        AddRow(*table, offer);
}

// A new page replaces the list and opens the window; further rows without newPage are added to
// what is there. When the same page arrives again and its rows still read correctly, they are kept
// and only put back in order, which spares making every item and row anew.
void MarketWindow::ShowItems(MarketItemsPage& items, uint32_t now) {
    if (items.newPage) {
        bankBalance = items.bankBalance;
        if (HoldsRowsOf(items)) {
            history.clear();
            // With the window closed there is no table and this does nothing; OpenWindow then
            // builds the rows from the offers that were kept.
            ShowRowsAgain();
            OpenWindow();
            UpdateRowControls();
            return;
        }
        // Emptied before the window opens, since OpenWindow would otherwise build rows for the
        // outdated offers.
        ClearItems();
        OpenWindow();
    }
    for (MarketItemRow& row : items.rows) {
        std::unique_ptr<Thing> item = TakeItem(now);
        item->SetId(row.itemId);
        if (row.hasDetails)
            row.details.ApplyTo(*item);
        // The count is unsigned in the message and an int in the item: 4000000000 becomes
        // 2147483647 instead of turning negative.
        item->SetCount(static_cast<int>(std::min<uint32_t>(row.count, std::numeric_limits<int32_t>::max())));
        AddItem(std::move(item), row.offerId, row.text, row.price, row.value, row.sell);
    }
    // Set after the loop because AddItem clears it for each offer. Rows added by a later message
    // clear it again, so the longer list is not mistaken for this page.
    if (items.newPage)
        shownPage = items.serial;
    UpdateRowControls();
}

// Serial 0 never matches, as shownPage uses it for no page. Ownership is compared only for offers
// with a row, because the others get their player text when the row is built.
bool MarketWindow::HoldsRowsOf(const MarketItemsPage& items) const {
    if (items.serial == 0 || items.serial != shownPage)
        return false;
    // A renamed item type or another own name since then: a fill would name them otherwise.
    const ItemTypes& types = ItemTypes::GetInstance();
    std::string own = OwnName();
    for (const MarketOffer& offer : offers)
        if (types.GetRevision(offer.itemId) != offer.typeRevision ||
            (offer.row && OfferedBy(offer, own) != offer.shownAsOwn))
            return false;
    return true;
}

// The table as emptying and filling it with the same offers leaves it.
void MarketWindow::ShowRowsAgain() {
    GUITable* table = Table();
    if (!table)
        return;
    // The list is a member that is refilled on each call. It follows the order of the offers,
    // which is the order they arrived in, not the order the table was last sorted into.
    rowOrder.clear();
    for (const MarketOffer& offer : offers)
        if (offer.row)
            rowOrder.push_back(offer.row);
    table->RestartRows(rowOrder);
}

// The slot only points at the item, which the offer goes on owning, so the row has to be cleared
// before the offer lets the item go. The filter is not applied here: callers run UpdateRowControls
// once all rows are in.
void MarketWindow::AddRow(GUITable& table, MarketOffer& offer) {
    GUITableRow* row = table.AddRow();
    auto* slot = new ItemSlot(0, 0);
    slot->SetSize(RowSlotSize, RowSlotSize);
    slot->SetItem(offer.item.get());
    row->SetCellControl(0, slot);
    // Items without a tier leave the cell empty.
    if (int tier = offer.item->GetTier(); tier > 0)
        row->SetCellIcon(1, TierSprite - tier, TierIconSize, tier);
    row->SetCellText(2, offer.itemName);
    // Remembered so that HoldsRowsOf notices when the player's name changes and this text no
    // longer fits.
    offer.shownAsOwn = IsOwn(offer);
    row->SetCellText(3, offer.shownAsOwn ? (offer.sell ? "You (Sell)" : "You (Buy)") : offer.playerName);
    // The number is given beside its text so the column sorts by value; as text, 10 would come
    // before 9.
    row->SetCellSorted(4, offer.price, FormatDecimal2(offer.price));
    row->SetCellNumber(5, offer.count);
    offer.row = row;
}

// The search text has to be in lower case already, as only the item name is lowered here. My
// Offers ignores search and category and lists the player's own offers of both kinds.
bool MarketWindow::RowShown(const MarketOffer& offer, const std::string& search) const {
    if (page != MyOffers && !search.empty() && ToLower(offer.itemName).find(search) == std::string::npos)
        return false;
    if (page == SellOffers && !offer.sell)
        return false;
    if (page == BuyOffers && offer.sell)
        return false;
    if (page == MyOffers)
        return IsOwn(offer);
    // "All Items" has the id -1 and so passes every offer, while category 2 passes only offers
    // marked 2.
    return category < 1 || category == offer.category;
}

// Filtered rows are hidden, not removed, so the offers' row pointers stay valid and clearing the
// search brings the rows back. The scroll bar is updated last, when it is settled which rows are
// visible.
void MarketWindow::UpdateRowControls() {
    GUITable* table = Table();
    if (!table)
        return;
    std::string search = built.search ? ToLower(built.search->GetText()) : std::string();
    for (const MarketOffer& offer : offers)
        if (offer.row)
            offer.row->SetVisible(RowShown(offer, search));
    table->UpdateScrollbar();
}

// Entries with a negative time are dropped. Names are cut and the price is checked as they are for
// offers.
void MarketWindow::AddHistory(const MarketHistoryEntry& entry) {
    if (entry.time < 0)
        return;
    // The newest trades matter most: a full history forgets its oldest.
    if (history.size() >= MaxHistory)
        history.pop_front();
    MarketHistoryEntry& kept = history.emplace_back();
    kept.time = entry.time;
    Cut(kept.itemName, entry.itemName);
    Cut(kept.seller, entry.seller);
    kept.price = CheckedPrice(entry.price);
    kept.count = entry.count;
}

void MarketWindow::AddCatalogueEntry(int itemId, const std::string& name) {
    if (catalogue.size() >= MaxCatalogue)
        return;
    MarketCatalogueEntry& kept = catalogue.emplace_back();
    kept.itemId = itemId;
    Cut(kept.name, name);
    // The lowered names run parallel to the catalogue: the same index means the same entry, so
    // both lists must grow and shrink together.
    catalogueSearchNames.push_back(ToLower(kept.name));
}

// Builds the window only if none is open; otherwise just the Refresh button is enabled again. A
// new window starts on Sell Offers with the category tiles showing, so most controls are created
// hidden and ApplyPage reveals them later.
void MarketWindow::OpenWindow() {
    gui.FinishRemoval(WindowId);
    if (!Dialog()) {
        page = SellOffers;
        category = NoCategory;
        // Matches the empty search box of the new window, so DrawMarket sees no change to filter
        // by.
        searchText.clear();
        auto* dialog = new GUIDialog;
        dialog->id = WindowId;
        // Centred in the game window; 290 is half of Height and has to change with it.
        dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - 290, Width, Height);
        dialog->SetTitle("Item Market");
        gui.AddControl(dialog, true);
        // The dialog may outlive this object, so each handler keeps a copy of the alive flag and
        // tests it before using any member.
        dialog->onAfterDraw = [this, dialog, lives = alive] {
            if (*lives)
                DrawMarket(*dialog);
        };
        dialog->onLeftPress = [this, lives = alive] {
            if (!*lives)
                return;
            // Read before OnEvent, which may choose a category and so hide the tiles.
            bool tiles = page != MyOffers && category == NoCategory;
            OnEvent(static_cast<int>(gui.mouseX), static_cast<int>(gui.mouseY));
            // The table the tile shows would take the same press next, as a click on a title
            // (sorting by the column under the pointer) or on a row: it sits this press out.
            GUITable* table = Table();
            if (tiles && category != NoCategory && table) {
                table->AddFlags(GUIControlFlag::Disabled);
                table->Post([table] { table->ClearFlags(GUIControlFlag::Disabled); });
            }
        };
        // A window built while this one's deletion waited keeps its rows and controls.
        ForgetOnDestroy(*dialog, alive, built.dialog, [this] {
            ForgetRows();
            built = {};
        });

        auto* tabs = new GUITabgroup;
        tabs->SetRect(dialog->x + 20, dialog->y + 38, 600, 20);
        tabs->SetTabSize(TabSize);
        dialog->AddChild(tabs, true);
        tabs->fillColor = TabStripFill;
        for (auto [title, shown] : {std::tuple{"Sell Offers", SellOffers}, std::tuple{"Buy Offers", BuyOffers},
                                    std::tuple{"My Offers", MyOffers}}) {
            auto* tab = new GUITab;
            tab->title = title;
            tabs->AddTab(tab);
            tab->fillColor = 0;
            // The page is copied under its own name because a structured binding cannot be
            // captured directly before C++20.
            tab->onLeftPress = [this, shown = shown, lives = alive] {
                if (*lives)
                    SelectPage(shown);
            };
        }
        // The first tab has to stand for the page set at the top of this block, since page and tab
        // are set separately here.
        tabs->SetActiveTab(tabs->GetTabs().front());

        built.dialog = dialog;
        built.search = AddDialogTextbox(*dialog, SearchId, 480, 66, 140, 25);
        built.search->AddFlags(GUIControlFlag::Hidden);
        // Makes a button for the row above the table, hidden at first; ApplyPage shows the ones
        // that the page and category need.
        auto hidden = [&](const std::string& text, int id, int x, int w) {
            GUIButton* button = AddDialogButton(*dialog, text, id, x, 67, w, 23);
            button->AddFlags(GUIControlFlag::Hidden);
            return button;
        };
        // The space after the escape matters: a hex escape runs on through any hex digits, so
        // "\xabBack" would swallow the "Bac" too.
        hidden("\xab  Back to categories", BackId, 21, 150)->onClick = [this, lives = alive](int, int) {
            if (*lives)
                ChooseCategory(NoCategory);
        };
        hidden("View history", HistoryButtonId, 469, 150)->onClick = [this, lives = alive](int, int) {
            if (*lives && page == MyOffers)
                OpenHistory();
        };
        hidden("Create Buy Offer", CreateBuyButtonId, 319, 150)->onClick = [this, lives = alive](int, int) {
            if (*lives && page == MyOffers)
                OpenCreateBuyOffer();
        };
        built.refresh = hidden("Refresh", RefreshId, 171, 100);
        built.refresh->onClick = [this, lives = alive](int, int) {
            if (*lives)
                Refresh();
        };

        auto* table = new GUITable;
        built.table = table;
        table->id = TableId;
        table->SetRect(dialog->x + 21, dialog->y + 101, 598, 359);
        table->AddFlags(GUIControlFlag::Hidden);
        dialog->AddChild(table, true);
        for (auto [title, width] : {std::pair{"", 30}, std::pair{"Tier", 40}, std::pair{"Item Name", 200},
                                    std::pair{"Player", 160}, std::pair{"Each Price", 90}, std::pair{"Count", 100}})
            table->AddColumn(title, width);
        // These are offers kept from an earlier window or added while none was open.
        for (MarketOffer& offer : offers)
            if (!offer.row && offer.item)
                AddRow(*table, offer);
        table->UpdateScrollbar();

        AddDialogButton(*dialog, "Accept", AcceptId, 450, 482, 160, 21)->onClick = [this, lives = alive](int, int) {
            if (*lives)
                Accept();
        };
        AddDialogTextbox(*dialog, AmountId, 390, 482, 50, 21)->SetText("1");
        mainSlot = new ItemSlot(MainSlotId, 0);
        mainSlot->id = MainSlotId;
        // The slot lies over the place of the amount box, from 400 to 438 across against 390 to
        // 440, so DrawOfferPanel shows only one of the two.
        mainSlot->SetRect(dialog->x + 400, dialog->y + 474, MainSlotSize, MainSlotSize);
        // An item still held from before shows up in the new slot.
        mainSlot->SetItem(sellToBuyerItem.get());
        dialog->AddChild(mainSlot, true);
        AddDialogLine(*dialog, 7, 535, 626);
        AddDialogButton(*dialog, "Close", CloseId, 260, 545, 120, 25)->onClick = [this, lives = alive](int, int) {
            if (!*lives)
                return;
            CloseToChat(WindowId);
            // The next window has a new table, and with this cleared its first category choice
            // sorts it by price again.
            sortedOnce = false;
        };
    }
    // Runs for a window that was already open too: a new page arriving is what ends the wait that
    // Refresh began.
    built.refresh->ClearFlags(GUIControlFlag::Disabled);
}

// The button is disabled before the request goes out and stays so until OpenWindow runs again,
// which keeps repeated clicks from sending more requests.
void MarketWindow::Refresh() {
    if (GUIDialog* dialog = Dialog())
        if (GUIControl* refresh = dialog->FindById(RefreshId))
            refresh->AddFlags(GUIControlFlag::Disabled);
    if (requests.refresh)
        requests.refresh();
}

// The category is left alone, so coming back from My Offers shows the list or tiles that were
// there before.
void MarketWindow::SelectPage(int shown) {
    page = shown;
    ApplyPage();
}

// Sets which controls show from page and category alone, so it can be called after either changes.
// The accept button, amount box and slot are not handled here, as DrawMarket sets them on each
// draw.
void MarketWindow::ApplyPage() {
    GUIDialog* dialog = Dialog();
    if (!dialog)
        return;
    GUIControl* table = dialog->FindById(TableId);
    GUIControl* refresh = dialog->FindById(RefreshId);
    Show(table, true);
    if (page == MyOffers) {
        Show(refresh, true);
        Show(dialog->FindById(HistoryButtonId), true);
        Show(dialog->FindById(CreateBuyButtonId), true);
        if (refresh)
            refresh->SetRect(dialog->x + 22, dialog->y + 67, 98, 23);
    } else {
        Show(refresh, category != NoCategory);
        if (category == NoCategory)
            Show(table, false);
        Show(dialog->FindById(HistoryButtonId), false);
        Show(dialog->FindById(CreateBuyButtonId), false);
        if (refresh)
            refresh->SetRect(dialog->x + 171, dialog->y + 67, 100, 23);
    }
    bool filtered = page != MyOffers && category != NoCategory;
    Show(dialog->FindById(BackId), filtered);
    Show(dialog->FindById(SearchId), filtered);
    UpdateRowControls();
}

// The search box is emptied before ApplyPage, so the new category is filtered with no search text.
// Passing NoCategory leads back to the tiles.
void MarketWindow::ChooseCategory(int id) {
    category = id;
    if (GUITextbox* box = Textbox(WindowId, SearchId))
        box->SetText("");
    ApplyPage();
    GUITable* table = Table();
    if (!sortedOnce && table) {
        // With the widths from OpenWindow the price column covers 430 to 520 within the table, and
        // 460 falls inside it; other widths may need another point. Sorting only once leaves the
        // player's own choice of column in force afterwards.
        table->SortByColumnAt(PriceColumnX);
        sortedOnce = true;
    }
}

// The pointer leads into the offers list and is good only until that list changes.
MarketOffer* MarketWindow::SelectedOffer() {
    GUITable* table = Table();
    // A row the filter hid is no offer the player sees: it cannot be accepted.
    if (!table || !table->selectedRow || !table->selectedRow->visible)
        return nullptr;
    for (MarketOffer& offer : offers)
        if (offer.row == table->selectedRow)
            return &offer;
    return nullptr;
}

// On Sell Offers the player buys. On Buy Offers the player sells, either an amount or, for items
// sold by piece, the one item lying in the slot, named by its position. Once an offer is selected,
// each outcome ends with the slot empty, the drop hint included.
void MarketWindow::Accept() {
    if (page == MyOffers || category == NoCategory)
        return;
    MarketOffer* offer = SelectedOffer();
    if (!offer)
        return;
    uint32_t amount = static_cast<uint32_t>(ReadAmount(Textbox(WindowId, AmountId)));
    if (page == SellOffers) {
        if (requests.buy)
            requests.buy(offer->offerId, offer->itemId, amount);
    } else if (!SoldByPiece(offer->itemId)) {
        if (requests.sell)
            requests.sell(offer->offerId, offer->itemId, amount, nullptr);
    } else if (sellToBuyerItem) {
        // A copy local to this branch: the callback gets a pointer to it that is good only during
        // the call.
        Position from = sellToBuyerItem->GetPosition();
        if (requests.sell)
            requests.sell(offer->offerId, offer->itemId, 1, &from);
    } else if (requests.showStatus) {
        requests.showStatus(DropHint);
    }
    // The slot lets go of the item before the item is destroyed.
    if (mainSlot)
        mainSlot->SetItem(nullptr);
    sellToBuyerItem.reset();
}

// A point exactly on the border counts as outside, and with no window open no point is inside.
bool MarketWindow::ContainsPoint(int x, int y) const {
    const GUIControl* dialog = Dialog();
    return dialog && dialog->x < x && x < dialog->x + dialog->width && dialog->y < y && y < dialog->y + dialog->height;
}

// Takes ownership whatever the page. On Sell Offers there is no use for the item, and it is
// destroyed on return.
void MarketWindow::OnItemDropped(std::unique_ptr<Thing> item) {
    if (page == BuyOffers) {
        // The slot is pointed at the new item first, because the assignment below destroys the one
        // it showed before.
        if (mainSlot)
            mainSlot->SetItem(item.get());
        sellToBuyerItem = std::move(item);
    } else if (page == MyOffers) {
        OpenCreateSellOffer(std::move(item));
    }
}

// Acts only while the tiles are showing; a press in the gaps between them changes nothing.
void MarketWindow::OnEvent(int x, int y) {
    const GUIControl* dialog = Dialog();
    if (!dialog || page == MyOffers || category != NoCategory)
        return;
    // The tile under the press itself: a press in the frame the pointer arrived would otherwise
    // find no tile drawn hovered yet and be lost.
    if (int tile = CategoryTileAt(*dialog, x, y); tile != NoCategory)
        ChooseCategory(tile);
}

// Withdraws the offer in the row under the point, but only on My Offers and only if it is the
// player's own. The name is checked again at the click, as it may have changed since the row was
// filtered.
void MarketWindow::OnOfferClick(int x, int y) {
    GUITable* table = Table();
    // A window over the list hides the offer under the point.
    if (page != MyOffers || !table || !gui.IsWindowOnTopAt(Dialog(), x, y))
        return;
    GUITableRow* row = table->RowAt(x, y);
    if (!row)
        return;
    for (const MarketOffer& offer : offers)
        if (offer.row == row && IsOwn(offer)) {
            if (requests.withdraw)
                requests.withdraw(offer.offerId);
            return;
        }
}

// Called on each draw. The mark is cleared once handled, so one mark sends one request at most; a
// marked buy offer is cleared without sending anything.
void MarketWindow::SendMarkedOffer() {
    GUITable* table = Table();
    if (!table || !table->alternateRow)
        return;
    for (const MarketOffer& offer : offers)
        if (offer.row == table->alternateRow && offer.sell) {
            if (requests.offerMarked)
                requests.offerMarked(offer.itemId, offer.playerName);
            break;
        }
    table->alternateRow = nullptr;
}

// Runs after the dialog is drawn, and besides drawing it brings controls into line with the
// current state: the accept button, amount box and slot, the search filter and the marked row.
void MarketWindow::DrawMarket(GUIDialog& dialog) {
    DrawPanel(window, gui, dialog.x + 10, dialog.y + 30, dialog.width - 20, dialog.height - 85);
    Show(mainSlot, false);
    GUIControl* accept = dialog.FindById(AcceptId);
    GUIControl* amount = dialog.FindById(AmountId);
    int w = dialog.width;
    int h = dialog.height;
    DrawPanel(window, gui, dialog.x + 20, dialog.y + h - 110, w - 40, 45);
    if (page == MyOffers) {
        DrawLabel(window,
                  "Drag and drop an item here from your inventory to create a sell offer.\n"
                  "Right click on an offer above to remove it from the market.",
                  dialog.x + 27, dialog.y + h - 103);
        // Frames the two buttons beside each other: they cover 319 to 619, and the panel runs from
        // 318 to 620.
        DrawPanel(window, gui, dialog.x + w - 322, dialog.y + 66, 302, 25);
        DrawPanel(window, gui, dialog.x + 21, dialog.y + 66, 100, 25);
        // Leaves one pixel around the table: the panel is 600 by 361 at (20, 100), the table 598
        // by 359 at (21, 101).
        DrawPanel(window, gui, dialog.x + 20, dialog.y + 100, w - 40, h - 219);
        Show(accept, false);
        Show(amount, false);
    } else {
        DrawOfferPanel(dialog);
        if (category != NoCategory) {
            DrawPanel(window, gui, dialog.x + 20, dialog.y + 66, 252, 25);
            DrawPanel(window, gui, dialog.x + 20, dialog.y + 100, w - 40, h - 219);
            DrawLabel(window, "Search:", dialog.x + w - 210, dialog.y + 70);
            GUITextbox* box = Textbox(WindowId, SearchId);
            // The box is polled on each draw, and comparing it with the last text means the rows
            // are filtered again only when it has changed.
            if (box && box->GetText() != searchText) {
                searchText = box->GetText();
                UpdateRowControls();
            }
        } else {
            DrawCategories(dialog);
        }
    }
    SendMarkedOffer();
}

// With no offer selected it draws the bank balance and a hint and hides the controls. Otherwise it
// shows the offer with either the slot or the amount box, and puts the total on the button.
void MarketWindow::DrawOfferPanel(GUIDialog& dialog) {
    GUIControl* accept = dialog.FindById(AcceptId);
    auto* amount = dynamic_cast<GUITextbox*>(dialog.FindById(AmountId));
    int w = dialog.width;
    int h = dialog.height;
    // A row can remain selected in the table while the tiles cover it, so with no category chosen
    // there is no offer.
    const MarketOffer* offer = category != NoCategory ? SelectedOffer() : nullptr;
    if (!offer) {
        const char* hint = category != NoCategory
                               ? (page == SellOffers ? "To buy item(s), choose an offer from the list. To create "
                                                       "offers, go to the My Offers tab."
                                                     : "To sell item(s), choose an offer from the list. To create "
                                                       "offers, go to the My Offers tab.")
                               : (page == SellOffers ? "Select a category to view available sell offers. To create "
                                                       "offers, go to the My Offers tab."
                                                     : "Select a category to view available buy offers. To create "
                                                       "offers, go to the My Offers tab.");
        DrawLabel(window,
                  "You have " + FormatThousandsUnsigned(bankBalance) +
                      " gold available on your bank balance.\n" + hint,
                  dialog.x + 27, dialog.y + h - 103);
        Show(accept, false);
        Show(amount, false);
        Show(mainSlot, false);
        return;
    }
    DrawItemPicture(window, offer->itemId, dialog.x + 32, dialog.y + h - 103);
    DrawLabel(window, std::to_string(offer->count) + "x " + offer->itemName, dialog.x + 75, dialog.y + h - 95);
    Show(accept, true);
    Show(amount, true);
    if (page == BuyOffers && SoldByPiece(offer->itemId)) {
        DrawLabel(window, "Sell item:", dialog.x + w - 315, dialog.y + h - 95);
        Show(mainSlot, true);
        Show(amount, false);
        // The total below is read from this box, and one piece is sold at a time.
        if (amount)
            amount->SetText("1");
    } else {
        DrawLabel(window, "Amount:", dialog.x + w - 315, dialog.y + h - 95);
        Show(mainSlot, false);
        Show(amount, true);
    }
    std::string label = page == SellOffers ? "Buy" : "Sell";
    if (int pieces = ReadAmount(amount); pieces > 0) {
        // Fractions round up: 3 pieces at 1.5 make 4.5, shown as 5 gold.
        double total = std::ceil(static_cast<double>(pieces) * offer->price);
        // The largest int64_t becomes 2^63 as a double, so the strict comparison keeps the cast
        // below within range. A larger total leaves the label without a sum.
        if (std::abs(total) < static_cast<double>(std::numeric_limits<int64_t>::max()))
            label += " (" + FormatThousands(static_cast<int64_t>(total)) + " gold)";
    }
    // This runs on each draw, so the text is set only when it differs.
    if (auto* button = dynamic_cast<GUIButton*>(accept); button && button->label != label)
        button->SetText(label);
}

// The right and lower edges are excluded: the first tile covers 50 to 176 from the dialog's left,
// and 177 to 186 is gap. Drawing and pressing both use this test, so the highlighted tile is the
// one a press chooses.
int MarketWindow::CategoryTileAt(const GUIControl& dialog, int px, int py) {
    const std::vector<MarketCategory>& categories = Categories();
    for (size_t n = 0; n < categories.size(); ++n) {
        auto [x, y] = TileOrigin(dialog, n);
        if (px >= x && px < x + TileWidth && py >= y && py < y + TileHeight)
            return categories[n].id;
    }
    return NoCategory;
}

void MarketWindow::DrawCategories(GUIDialog& dialog) {
    KGraphics& graphics = *window.GetGraphics();
    DrawPanel(window, gui, dialog.x + 20, dialog.y + 66, dialog.width - 40, dialog.height - 185);
    // Off the tiles this is NoCategory, which no tile has as its id, so none is highlighted.
    int hovered = CategoryTileAt(dialog, static_cast<int>(gui.mouseX), static_cast<int>(gui.mouseY));
    const std::vector<MarketCategory>& categories = Categories();
    for (size_t n = 0; n < categories.size(); ++n) {
        const MarketCategory& tile = categories[n];
        auto [x, y] = TileOrigin(dialog, n);
        if (tile.id == hovered) {
            graphics.DrawBevelBox(x, y, TileWidth, TileHeight, HoveredTileLight, HoveredTileLight, HoveredTileFill);
        } else {
            graphics.DrawBevelBox(x, y, TileWidth, TileHeight, TileFrame, TileFrame, TileFill);
        }
        int textWidth = DefaultTextWidth(&window, tile.name);
        // Centres the name at 62 pixels from the tile's left: a text 40 wide starts at 42. The
        // icon below starts at 47, which centres its 32 pixels in 127.
        DrawLabel(window, tile.name, x + 62 - textWidth / 2, y + 45);
        if (Texture* icon = window.GetSpriteStore()->GetTexture(tile.icon))
            graphics.DrawSprite(icon, x + 47, y + 10, IconSize, IconSize);
    }
}
