#pragma once
#include "gui/GUISelectOption.h"
#include "protocol/EconomyRecords.h"
#include "world/Position.h"
#include "world/Thing.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIButton;
class GUIControl;
class GUIDialog;
class GUITable;
class GUITableRow;
class GUITextbox;
class ItemSlot;
class KGUI;
class KWindow;

// A tile of the market's category page; id -1 is "All Items".
struct MarketCategory {
    int id;
    int icon;
    const char* name;
};

// One standing offer the server sent, with the item it offers (owned here; the row's slot only
// shows it) and its row in the offers table, or null while the table does not exist.
struct MarketOffer {
    std::string itemName;
    std::string playerName;
    uint32_t offerId = 0;
    uint16_t itemId = 0;
    int count = 0;
    int category = 0;
    float price = 0;
    bool sell = false;
    // The revision of the item type the name was taken from, and whether the row names the
    // offer as the player's own: what the row was made of.
    uint64_t typeRevision = 0;
    bool shownAsOwn = false;
    std::unique_ptr<Thing> item;
    GUITableRow* row = nullptr;
};

// An item a buy offer may name.
struct MarketCatalogueEntry {
    int itemId = 0;
    std::string name;
};

// The player market: the "Item Market" window (offers by category, accepting them, the player's
// own offers), the two windows that create offers and the "My Market History" window. The
// server decides every trade; this only shows what it sent and asks. The lists live with the
// game screen whether or not a window is open, each within its bound: offers beyond MaxOffers
// and catalogue entries beyond MaxCatalogue are dropped, and the history keeps its newest
// MaxHistory entries. Texts are cut to MaxTextLength. Main thread only.
class MarketWindow {
public:
    static constexpr size_t MaxOffers = 1000;
    static constexpr size_t MaxHistory = 1000;
    static constexpr size_t MaxCatalogue = 4096;
    static constexpr size_t MaxTextLength = 255;

    static constexpr int WindowId = 196;
    static constexpr int CloseId = 197;
    static constexpr int SearchId = 198;
    static constexpr int AmountId = 199;
    static constexpr int AcceptId = 200;
    static constexpr int RefreshId = 201;
    static constexpr int BackId = 205;
    static constexpr int HistoryButtonId = 206;
    static constexpr int TableId = 207;
    static constexpr int CreateBuyButtonId = 270;
    static constexpr int MainSlotId = 388;

    static constexpr int SellWindowId = 256;
    static constexpr int SellAmountId = 257;
    static constexpr int SellPriceId = 258;
    static constexpr int SellCreateId = 259;
    static constexpr int SellCancelId = 260;
    static constexpr int SellSlotId = 386;

    static constexpr int BuyWindowId = 267;
    static constexpr int BuyAmountId = 268;
    static constexpr int BuyPriceId = 269;
    static constexpr int BuyListId = 271;
    static constexpr int BuySearchId = 274;
    static constexpr int BuyCreateId = 265;
    static constexpr int BuyCancelId = 266;
    static constexpr int BuyTiersId = 387;

    static constexpr int HistoryWindowId = 272;
    static constexpr int HistoryTableId = 208;
    static constexpr int HistoryCloseId = 273;

    enum Page { SellOffers = 0, BuyOffers = 1, MyOffers = 2 };
    static constexpr int AllItems = -1;
    static constexpr int NoCategory = 0;

    static const std::vector<MarketCategory>& Categories();

    struct Requests {
        std::function<void()> refresh;
        std::function<void(uint32_t offerId, int itemId, uint32_t amount)> buy;
        // from is null when the offer's item type is sold by amount.
        std::function<void(uint32_t offerId, int itemId, uint32_t amount, const Position* from)> sell;
        // The item carries the place it was dragged from.
        std::function<void(const Thing& item, float price, uint32_t amount)> createSellOffer;
        std::function<void(int itemId, float price, uint32_t amount, int leastRarity)> createBuyOffer;
        // A sell offer's row Ctrl+clicked.
        std::function<void(int itemId, const std::string& player)> offerMarked;
        std::function<void(uint32_t offerId)> withdraw;
        std::function<std::string()> playerName;
        std::function<void(const std::string&)> showStatus;
    };

    MarketWindow(KWindow& window, Requests requests);
    // Closes all four windows; the chat line gets the keyboard.
    ~MarketWindow();
    MarketWindow(const MarketWindow&) = delete;
    MarketWindow& operator=(const MarketWindow&) = delete;

    void Close();

    // Builds the market window unless it is open (sell offers, no category); "Refresh" works again.
    void OpenWindow();
    // Frees the offers and the history and empties the offers table.
    void ClearItems();
    void SetBankBalance(uint64_t value) { bankBalance = value; }
    // A plain item for an offer, as a new Thing made at `now` is: one a cleared page left, or a
    // new one.
    std::unique_ptr<Thing> TakeItem(uint32_t now);
    // Takes the item; adds the offer's row when the table exists.
    void AddItem(std::unique_ptr<Thing> item, uint32_t offerId, const std::string& playerName, float price,
                 int category, bool sell);
    // A page of offers, its items made at `now`: a new page replaces the offers and opens the
    // window, any other adds its offers. The same page again keeps the rows it filled while the
    // item types and the player's own name they were made of stay.
    void ShowItems(MarketItemsPage& items, uint32_t now);
    // Shows the rows the page, category and search let through.
    void UpdateRowControls();
    // Entries with a negative time are dropped.
    void AddHistory(const MarketHistoryEntry& entry);
    void AddCatalogueEntry(int itemId, const std::string& name);

    // Strictly inside the open market window.
    bool ContainsPoint(int x, int y) const;
    // An item dragged onto the window, carrying the place it came from.
    void OnItemDropped(std::unique_ptr<Thing> item);
    // A left press: chooses the category tile under the point.
    void OnEvent(int x, int y);
    // A right press: withdraws the own offer under the point on "My Offers" where no other window
    // lies over the market.
    void OnOfferClick(int x, int y);

    void SelectPage(int page);
    void ChooseCategory(int id);
    void Accept();
    void Refresh();

    // The offer creation windows.
    void OpenCreateSellOffer(std::unique_ptr<Thing> item);
    void OpenCreateBuyOffer();
    void CreateSellOffer();
    void CreateBuyOffer();
    void CloseCreateSellOffer();
    void CloseCreateBuyOffer();
    void FillCatalogueList();
    // The catalogue entry of the buy window's selected row, or null.
    const MarketCatalogueEntry* SelectedCatalogueEntry() const;

    // The history window, its table filled anew.
    void OpenHistory();
    void CloseHistory();
    // "MM/DD/YY HH:MM" in local time; empty when the time cannot be converted.
    static std::string FormatHistoryDate(int64_t time);

    bool IsOpen() const;
    int GetPage() const { return page; }
    int GetCategory() const { return category; }
    uint64_t GetBankBalance() const { return bankBalance; }
    const std::vector<MarketOffer>& GetOffers() const { return offers; }
    const std::deque<MarketHistoryEntry>& GetHistory() const { return history; }
    const std::vector<MarketCatalogueEntry>& GetCatalogue() const { return catalogue; }
    const Thing* GetSellToBuyerItem() const { return sellToBuyerItem.get(); }
    const Thing* GetCreateSellItem() const { return createSellItem.get(); }
    // The offer whose row is the table's selected row, or null.
    MarketOffer* SelectedOffer();

private:
    GUIDialog* Dialog() const;
    GUITable* Table() const;
    GUITextbox* Textbox(int windowId, int id) const;
    void AddRow(GUITable& table, MarketOffer& offer);
    std::string OwnName() const;
    bool IsOwn(const MarketOffer& offer) const;
    // Whether the offers are this page's and their rows are as filling it now would make them.
    bool HoldsRowsOf(const MarketItemsPage& items) const;
    bool RowShown(const MarketOffer& offer, const std::string& search) const;
    void ApplyPage();
    void DrawMarket(GUIDialog& dialog);
    void DrawOfferPanel(GUIDialog& dialog);
    void DrawCategories(GUIDialog& dialog);
    static int CategoryTileAt(const GUIControl& dialog, int px, int py);
    void SendMarkedOffer();
    void ForgetRows();
    void ShowRowsAgain();
    void DrawSellOffer(GUIDialog& dialog);
    void DrawBuyOffer(GUIDialog& dialog);
    void CloseToChat(int windowId);

    // The market window's dialog and the controls every page of offers sets, kept from the
    // window's building until its destruction: found once, not looked up and cast per message.
    struct BuiltControls {
        GUIDialog* dialog = nullptr;
        GUITable* table = nullptr;
        GUITextbox* search = nullptr;
        GUIButton* refresh = nullptr;
    };

    KWindow& window;
    KGUI& gui;
    Requests requests;
    BuiltControls built;
    ItemSlot* mainSlot = nullptr;
    std::vector<MarketOffer> offers;
    std::deque<MarketHistoryEntry> history;
    std::vector<MarketCatalogueEntry> catalogue;
    // The catalogue's names lower-cased as they arrive, for the search of "Create Buy Offer".
    std::vector<std::string> catalogueSearchNames;
    std::vector<GUISelectOption> catalogueRows;
    std::unique_ptr<Thing> createSellItem;
    std::unique_ptr<Thing> sellToBuyerItem;
    std::vector<std::unique_ptr<Thing>> spareItems;
    // The rows of the same page shown again, kept for the next time (at most MaxOffers).
    std::vector<GUITableRow*> rowOrder;
    int page = SellOffers;
    int category = NoCategory;
    uint64_t bankBalance = 0;
    // The serial of the page the offers are, 0 once offers came or went otherwise.
    uint64_t shownPage = 0;
    bool sortedOnce = false;
    std::string searchText;
    std::string buySearchText;
    // Expires with this object, so that a hook of a window outliving it does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
