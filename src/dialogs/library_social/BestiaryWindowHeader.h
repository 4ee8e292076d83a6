#pragma once
#include "gui/GUIControl.h"

#include <functional>
#include <string>

class GUIButton;
class GUIText;
class GUITextbox;

// The band above the bestiary's grid and monster page: "Close" or "Back", and on the grid the
// search box, the sort key and the order, on a monster page its name, the noble coin balance and
// "Show in map". A change of sort key, order or search text calls the change function; typing
// reaches it at the next frame.
class BestiaryWindowHeader : public GUIControl {
public:
    static constexpr int Width = 800;
    static constexpr int Height = 46;
    static constexpr int CoinSprite = 8907;
    static constexpr int MapIcon = 9953;
    static constexpr int AscendingIcon = 10405;
    static constexpr int DescendingIcon = 10389;
    // Sort keys the button steps through: health, experience, kills.
    static constexpr int SteppedSortKeys = 3;

    BestiaryWindowHeader();
    ~BestiaryWindowHeader() override;

    void SetBackButtonClickListener(std::function<void()> listener);
    void SetMapButtonClickListener(std::function<void()> listener);
    void SetCoinBalance(int balance);
    // Shows the grid's controls, or a monster page's.
    void ShowMonsterControls(bool onPage);
    // The title of a monster page, fitted and centred over the header.
    void SetMonsterTitle(const std::string& name);

    void Draw() override;

    std::function<void()> onChange;

    int GetSortKey() const { return sortKey; }
    bool IsAscending() const { return ascending; }
    std::string GetSearchText() const;
    GUIButton* GetBackButton() const { return backButton; }
    GUIButton* GetSortButton() const { return sortButton; }
    GUIButton* GetOrderButton() const { return orderButton; }
    GUIButton* GetMapButton() const { return mapButton; }
    GUITextbox* GetSearchBox() const { return searchBox; }
    GUIText* GetMonsterTitle() const { return monsterTitle; }
    GUIText* GetCoinText() const { return coinText; }

private:
    void Changed();

    GUIButton* backButton;
    GUIText* monsterTitle;
    GUIText* coinText;
    GUIButton* mapButton;
    GUIButton* sortButton;
    GUITextbox* searchBox;
    GUIButton* orderButton;
    std::string lastSearch;
    int sortKey = 0;
    bool ascending = true;
};
