// The market's "Create Sell Offer" and "Create Buy Offer" windows: the offer's amount and price,
// its total and fee, and the request that creates it. The server checks the offer.
#include "dialogs/items_economy/MarketWindow.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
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

namespace {

constexpr uint32_t TextColour = 0xffc8c8c8;
constexpr const char* TierGroup = "MARKETBUY_TIER";
constexpr int Rarities = 3;
constexpr int PicturePieces = 100;
constexpr int IconSize = 32;
// Upper limit for the sell window's total and price each; the buy window's text doesn't use it.
constexpr double MaxTotal = 1'000'000'000;

void DrawLabel(KWindow& window, const std::string& text, int x, int y) {
    Color colour = Color::FromValue(TextColour);
    window.GetGraphics()->DrawText(text, x, y, &colour, true, window.GetDefaultFont());
}

// Leading decimal digits as the standard conversion reads them, held within an int.
int ReadAmount(const GUITextbox* box) {
    // Reads "12abc" as 12 and an empty box as 0; 5000000000 is held at 2147483647.
    long value = box ? std::strtol(box->GetText().c_str(), nullptr, 10) : 0;
    return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Prices travel as 4-byte floats, and the server decides on any price one carries. One it cannot
// carry is not sent, and the window says so where the total stands.
bool FloatCarries(double price) {
    return std::isfinite(price) && std::fabs(price) <= std::numeric_limits<float>::max();
}
constexpr const char* UnsentPriceText = "Please enter a valid price.\n";

// The least rarity of the checked radio button (1 for the first), 0 with none checked.
int CheckedRarity(GUIControl* tiers) {
    // Counts children, so a button's place is its rarity: the group must hold nothing but the
    // buttons, in rising order, as OpenCreateBuyOffer adds them.
    int rarity = 0;
    if (tiers)
        for (GUIControl* child : tiers->children) {
            ++rarity;
            if (auto* box = dynamic_cast<GUICheckbox*>(child); box && box->checked)
                return rarity;
        }
    return 0;
}

// As the standard conversion reads it: no digits give 0.
double ReadPrice(const GUITextbox* box) {
    return box ? std::strtod(box->GetText().c_str(), nullptr) : 0;
}

const ItemType* TypeOf(int itemId) {
    return ItemTypes::GetInstance().Get(static_cast<unsigned>(itemId));
}

} // namespace

// Takes the item and keeps it while the window is open. With the window already there, only the
// slot's item changes, and the typed amount and price stay.
void MarketWindow::OpenCreateSellOffer(std::unique_ptr<Thing> item) {
    if (!item)
        return;
    createSellItem = std::move(item);
    if (GUIControl* open = gui.FindStayingWindow(SellWindowId)) {
        if (auto* slot = dynamic_cast<ItemSlot*>(open->FindById(SellSlotId)))
            slot->SetItem(createSellItem.get());
        return;
    }
    auto* dialog = new GUIDialog;
    dialog->id = SellWindowId;
    dialog->SetRect(window.GetWidth() / 2 - 185, window.GetHeight() / 2 - 130, 370, 210);
    dialog->SetTitle("Create Sell Offer");
    gui.AddControl(dialog, true);
    // Runs at the draws of a window the interface holds, so the copied flag tells whether this
    // object still exists before it is used.
    dialog->onAfterDraw = [this, dialog, lives = alive] {
        if (*lives)
            DrawSellOffer(*dialog);
    };
    GUITextbox* amount = AddDialogTextbox(*dialog, SellAmountId, 90, 40, 260, 25);
    amount->SetText("1");
    const ItemType* type = TypeOf(static_cast<int>(createSellItem->GetId()));
    if (type && type->HasFlag(ItemFlag::MarketPiece | ItemFlag::TradedByAmount))
        amount->AddFlags(GUIControlFlag::Disabled);
    AddDialogTextbox(*dialog, SellPriceId, 90, 75, 260, 25);
    auto* slot = new ItemSlot(SellSlotId, 0);
    slot->id = SellSlotId;
    // SetRect takes screen positions, so the dialog's are added; the helpers for text boxes and
    // buttons take offsets within the dialog.
    slot->SetRect(dialog->x + 20, dialog->y + 112, 32, 32);
    slot->SetItem(createSellItem.get());
    dialog->AddChild(slot, true);
    AddDialogLine(*dialog, 7, 165, 356);
    AddDialogButton(*dialog, "Create Offer", SellCreateId, 77, 175, 95, 25)->onClick = [this, lives = alive](int,
                                                                                                          int) {
        if (*lives)
            CreateSellOffer();
    };
    AddDialogButton(*dialog, "Cancel", SellCancelId, 198, 175, 95, 25)->onClick = [this, lives = alive](int, int) {
        if (*lives)
            CloseCreateSellOffer();
    };
    gui.defaultButtonId = SellCreateId;
    gui.focus = amount;
}

// Works the total out anew from the two text boxes at each draw, so it follows the typing without
// a change handler.
void MarketWindow::DrawSellOffer(GUIDialog& dialog) {
    DrawDialogPanel(window, dialog, 10, 30, 85);
    DrawLabel(window, "Amount:", dialog.x + 20, dialog.y + 45);
    DrawLabel(window, "Price each:", dialog.x + 20, dialog.y + 80);
    int amount = ReadAmount(Textbox(SellWindowId, SellAmountId));
    double price = ReadPrice(Textbox(SellWindowId, SellPriceId));
    // The price loses what is below a hundredth, then the total rounds up to whole gold: 3 at
    // 1.239 gives 3 * 1.23 = 3.69, shown as 4.
    double cutPrice = std::trunc(price * 100) / 100;
    double total = std::ceil(static_cast<double>(amount) * cutPrice);
    bool valid = std::isfinite(total) && total >= std::numeric_limits<int32_t>::min() && total <= MaxTotal &&
                 cutPrice >= 0 && cutPrice <= MaxTotal;
    // Only the first of these texts means the offer won't be sent. An invalid total, such as
    // 2000000 at 600, is just announced: CreateSellOffer doesn't test it and leaves it to the
    // server.
    std::string text = !FloatCarries(price) ? std::string(UnsentPriceText)
                       : valid              ? "Total offer price is " + FormatDecimal2(total) + " gold.\n"
                                            : std::string("The total offer price is invalid.\n");
    DrawLabel(window, text + "Adding this sell offer costs 50 gold.", dialog.x + 60, dialog.y + 112);
}

void MarketWindow::CreateSellOffer() {
    if (!gui.FindWindow(SellWindowId) || !createSellItem)
        return;
    int amount = ReadAmount(Textbox(SellWindowId, SellAmountId));
    double price = ReadPrice(Textbox(SellWindowId, SellPriceId));
    // The window stays open with the typed price, and DrawSellOffer shows why.
    if (!FloatCarries(price))
        return;
    const ItemType* type = TypeOf(static_cast<int>(createSellItem->GetId()));
    // Such a type goes as one piece whatever the text box holds.
    if (type && type->HasFlag(ItemFlag::MarketPiece))
        amount = 1;
    // The typed price is sent, not the one cut to hundredths. The request is given the item
    // itself, so it has to run before CloseCreateSellOffer frees it.
    if (requests.createSellOffer)
        requests.createSellOffer(*createSellItem, static_cast<float>(price), static_cast<uint32_t>(amount));
    CloseCreateSellOffer();
}

void MarketWindow::CloseCreateSellOffer() {
    // The slot lets go of the item before it is freed, and the window closes last.
    if (GUIControl* open = gui.FindWindow(SellWindowId))
        if (auto* slot = dynamic_cast<ItemSlot*>(open->FindById(SellSlotId)))
            slot->SetItem(nullptr);
    createSellItem.reset();
    CloseToChat(SellWindowId);
}

// Builds the window when none is there and fills the item list in both cases, so an open window
// picks up a changed catalogue.
void MarketWindow::OpenCreateBuyOffer() {
    if (!gui.FindStayingWindow(BuyWindowId)) {
        // Matches the new, empty search box; a text left from before would make the first draw
        // fill the list a second time.
        buySearchText.clear();
        auto* dialog = new GUIDialog;
        dialog->id = BuyWindowId;
        dialog->SetRect(window.GetWidth() / 2 - 185, window.GetHeight() / 2 - 180, 370, 350);
        dialog->SetTitle("Create Buy Offer");
        gui.AddControl(dialog, true);
        dialog->onAfterDraw = [this, dialog, lives = alive] {
            if (*lives)
                DrawBuyOffer(*dialog);
        };
        AddDialogTextbox(*dialog, BuySearchId, 90, 40, 260, 25);
        auto* list = new GUISelect;
        list->id = BuyListId;
        list->SetRect(dialog->x + 20, dialog->y + 70, 330, 102);
        dialog->AddChild(list, true);
        // Shares its row with the amount box: DrawBuyOffer shows the one or the other by the
        // chosen item's type.
        auto* tiers = new GUIControl;
        tiers->id = BuyTiersId;
        tiers->SetRect(dialog->x, dialog->y + 180, 370, 30);
        tiers->AddFlags(GUIControlFlag::Hidden);
        dialog->AddChild(tiers, true);
        for (int rarity = 1; rarity <= Rarities; ++rarity) {
            auto* box = new GUICheckbox;
            box->SetRect(dialog->x + 40 + 50 * rarity, dialog->y + 185, 40, 20);
            box->SetIcon(ItemRarityPropertyId(rarity));
            box->SetTooltipText("At least " + ItemRarityName(rarity));
            tiers->AddChild(box, true);
            box->SetGroup(TierGroup);
            // The first starts checked, so an untouched group asks for rarity 1 at least.
            box->SetChecked(rarity == 1, false);
        }
        GUITextbox* amount = AddDialogTextbox(*dialog, BuyAmountId, 90, 180, 260, 25);
        amount->SetText("1");
        AddDialogTextbox(*dialog, BuyPriceId, 90, 215, 260, 25);
        AddDialogLine(*dialog, 7, 305, 356);
        AddDialogButton(*dialog, "Create Offer", BuyCreateId, 77, 315, 95, 25)->onClick =
            [this, lives = alive](int, int) {
                if (*lives)
                    CreateBuyOffer();
            };
        AddDialogButton(*dialog, "Cancel", BuyCancelId, 198, 315, 95, 25)->onClick = [this, lives = alive](int, int) {
            if (*lives)
                CloseCreateBuyOffer();
        };
        gui.defaultButtonId = BuyCreateId;
        gui.focus = amount;
    }
    FillCatalogueList();
}

// Lists the catalogue entries whose search name contains the typed text in lower case, at whatever
// place; an empty text lists them all.
void MarketWindow::FillCatalogueList() {
    auto* list = dynamic_cast<GUISelect*>(gui.FindIn(BuyWindowId, BuyListId));
    if (!list)
        return;
    list->Clear();
    GUITextbox* box = Textbox(BuyWindowId, BuySearchId);
    std::string search = box ? ToLower(box->GetText()) : std::string();
    // Rows the player can choose, the item id as the value, added at once from a list kept for
    // the next letter typed.
    catalogueRows.clear();
    // Row 0 is a heading, which SelectedCatalogueEntry doesn't count as a choice.
    catalogueRows.emplace_back().text = "-- Select item --";
    // catalogueSearchNames runs parallel to catalogue, so both have to be filled in the same
    // order.
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (search.empty() || catalogueSearchNames[i].find(search) != std::string::npos) {
            GUISelectOption& row = catalogueRows.emplace_back();
            row.text = catalogue[i].name;
            row.tag = catalogue[i].itemId;
        }
    list->AddOptions(catalogueRows);
}

// Finds the entry by item id, because a search shifts the rows: the fifth entry can stand in row
// 1. The pointer leads into catalogue and holds only until that changes; null means no choice or
// an id no longer there.
const MarketCatalogueEntry* MarketWindow::SelectedCatalogueEntry() const {
    auto* list = dynamic_cast<GUISelect*>(gui.FindIn(BuyWindowId, BuyListId));
    const GUISelectOption* row = list && list->selected >= 1 ? list->GetItem(list->selected) : nullptr;
    if (!row)
        return nullptr;
    for (const MarketCatalogueEntry& entry : catalogue)
        if (entry.itemId == row->tag)
            return &entry;
    return nullptr;
}

void MarketWindow::DrawBuyOffer(GUIDialog& dialog) {
    GUITextbox* search = Textbox(BuyWindowId, BuySearchId);
    // Typing is noticed here by comparing texts, and the list is refilled only on a change.
    if (search && search->GetText() != buySearchText) {
        buySearchText = search->GetText();
        FillCatalogueList();
    }
    const MarketCatalogueEntry* chosen = SelectedCatalogueEntry();
    const ItemType* type = chosen ? TypeOf(chosen->itemId) : nullptr;
    DrawDialogPanel(window, dialog, 10, 30, 85);
    DrawLabel(window, "Search:", dialog.x + 20, dialog.y + 45);
    GUIControl* tiers = dialog.FindById(BuyTiersId);
    GUITextbox* amountBox = Textbox(BuyWindowId, BuyAmountId);
    // Types with this flag are bought one at a time by least rarity, the others by amount.
    bool byTier = type && type->HasFlag(ItemFlag::MarketPiece);
    if (tiers)
        tiers->SetFlag(GUIControlFlag::Hidden, !byTier);
    if (amountBox)
        amountBox->SetFlag(GUIControlFlag::Hidden, byTier);
    DrawLabel(window, byTier ? "Tier:" : "Amount:", dialog.x + 20, dialog.y + 185);
    DrawLabel(window, byTier ? "Price:" : "Price each:", dialog.x + 20, dialog.y + 220);
    int amount = byTier ? 1 : ReadAmount(amountBox);
    double price = ReadPrice(Textbox(BuyWindowId, BuyPriceId));
    // Cut down to whole gold, unlike the sell total: 3 at 1.5 gives 4.5, shown as 4.
    double total = std::trunc(static_cast<double>(amount) * price);
    if (chosen)
        if (Texture* texture = window.GetSpriteStore()->GetTexture(
                Thing::GetSpriteIndex(static_cast<uint32_t>(chosen->itemId), PicturePieces, nullptr)))
            window.GetGraphics()->DrawSprite(texture, dialog.x + 20, dialog.y + 252, IconSize, IconSize);
    // A total below 0, from a negative amount or price, gets the same text; CreateBuyOffer itself
    // tests only whether a float carries the price.
    std::string text = !FloatCarries(price) || !std::isfinite(total) || total < 0
                           ? std::string(UnsentPriceText)
                           : "Total offer price is " + FormatDecimal2(total) + " gold.\n";
    DrawLabel(window, text + "Adding this buy offer costs 50 gold.", dialog.x + 60, dialog.y + 252);
}

void MarketWindow::CreateBuyOffer() {
    GUIControl* dialog = gui.FindWindow(BuyWindowId);
    if (!dialog)
        return;
    GUITextbox* amountBox = Textbox(BuyWindowId, BuyAmountId);
    // Taken from what DrawBuyOffer last showed: a hidden amount box means the rarity buttons
    // count. A box that can't be found is treated the same.
    bool byTier = !amountBox || amountBox->HasFlag(GUIControlFlag::Hidden);
    int amount = byTier ? 1 : ReadAmount(amountBox);
    double price = ReadPrice(Textbox(BuyWindowId, BuyPriceId));
    if (!FloatCarries(price))
        return;
    int leastRarity = 0;
    if (byTier)
        leastRarity = CheckedRarity(dialog->FindById(BuyTiersId));
    // Without a choice the request still goes out, with item id 0.
    const MarketCatalogueEntry* chosen = SelectedCatalogueEntry();
    if (requests.createBuyOffer)
        requests.createBuyOffer(chosen ? chosen->itemId : 0, static_cast<float>(price), static_cast<uint32_t>(amount),
                                leastRarity);
    CloseToChat(BuyWindowId);
}

// No item is held for this window, so unlike the sell window there is nothing to let go first.
void MarketWindow::CloseCreateBuyOffer() {
    CloseToChat(BuyWindowId);
}
