#pragma once
#include "gui/GUIDialog.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIButton;
class GUIScrollbar;
class GUIText;
class ItemGrid;
class Thing;

// The NPC sell window "Sell items..." (GUI id 383): the player's pieces of one item type in a
// grid, of which the player selects those to sell; Epic and Legendary pieces fetch a bonus. The
// server opens it with the item, the price of one and the two bonus rates, then sends the pieces
// in messages whose last one shows them; a later list replaces the shown one. At most MaxItems
// pieces are kept (later ones are dropped). Owned by the GUI tree like any window, or by its
// opener while it is out of the tree between a close and the next opening (Restart).
class ShopTradeWindow final : public GUIDialog {
public:
    static constexpr int WindowId = 383;
    static constexpr size_t MaxItems = 1000;
    static constexpr int Width = 500;
    static constexpr int Height = 380;
    static constexpr int Columns = 11;
    static constexpr uint8_t EpicTier = 2;
    static constexpr uint8_t LegendaryTier = 3;

    struct Requests {
        // The item, the price of one, the pieces shown and the positions of those selected.
        std::function<void(int itemId, uint32_t price, int count, const std::vector<uint32_t>& positions)> sell;
    };

    explicit ShopTradeWindow(Requests requests);
    ~ShopTradeWindow() override;

    // Back to the window as the constructor left it, out of the tree or in it: no item, price,
    // rates or pieces, the first title, the scroll bar at the top, no button held or hovered,
    // not dragged, at the origin for the opener to place.
    void Restart();

    // The item and its price; the title becomes "Sell " and the item type's name when the type is
    // known. The pieces shown stay until the next list is complete.
    void SetItem(int itemType, uint32_t price);
    // A rate above 100 adds value / 100 - 1 of the price (150: half); 100 or less adds nothing.
    void SetPriceModifiers(int epic, int legendary);
    // Pieces of the list being sent, kept until RefreshSelection.
    void AddItems(std::vector<std::unique_ptr<Thing>> pieces);
    // The pending pieces become the shown ones, one selectable slot each, none selected.
    void RefreshSelection();
    // The selected pieces' positions go to the server, then the window closes.
    void Sell();
    // Inverts the selection of every slot.
    void SelectAll();

    void Draw() override;

    int GetItemId() const { return itemId; }
    uint32_t GetPrice() const { return price; }
    float GetEpicRate() const { return epicRate; }
    float GetLegendaryRate() const { return legendaryRate; }
    const std::vector<std::unique_ptr<Thing>>& GetShownItems() const { return shown; }
    size_t PendingCount() const { return pending.size(); }
    ItemGrid& GetGrid() const { return *grid; }
    // The line under the grid for the selection of now, and whether "Sell" is enabled.
    std::string TotalText() const;
    bool CanSell() const;

private:
    void InitializeSelection();
    void InitializeButtons();

    Requests requests;
    ItemGrid* grid;
    GUIScrollbar* scrollbar;
    GUIText* totalText = nullptr;
    GUIText* emptyText = nullptr;
    GUIButton* selectAllButton = nullptr;
    GUIButton* sellButton = nullptr;
    GUIButton* cancelButton = nullptr;
    int itemId = 0;
    uint32_t price = 0;
    float epicRate = 0;
    float legendaryRate = 0;
    std::vector<std::unique_ptr<Thing>> shown;
    std::vector<std::unique_ptr<Thing>> pending;
    bool refreshed = false;
};
