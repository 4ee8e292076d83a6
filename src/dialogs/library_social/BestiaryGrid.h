#pragma once
#include "gui/GUIControl.h"
#include "stores/LibraryRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Creature;
class GUIDropdown;
class GUIScrollbar;

// One monster card of the bestiary grid: the record, where it was last drawn (all zero while out
// of view) and its preview creature, which copies of the card share.
struct BestiaryCard {
    MonsterInfo monster;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    std::shared_ptr<Creature> preview;
};

// The bestiary's cards in three columns under an optional "Rotating Boost" banner, filtered by the
// category drop-down and scrolled by its bar. Only the cards near the visible band are drawn, and
// a frame composes at most as many card previews as a frame of the map composes creatures; the
// others show from a later frame on. The cards are as many as the store keeps monsters.
class BestiaryGrid : public GUIControl {
public:
    static constexpr int Columns = 3;
    static constexpr int CardGap = 8;
    // Pixels of one scroll bar unit, and units of one wheel step.
    static constexpr int ScrollUnit = 6;
    static constexpr int WheelUnits = 15;
    static constexpr int BannerHeight = 50;
    // How much lower the cards start under a running banner, and how many units it adds.
    static constexpr int BannerSpace = 60;
    static constexpr int BannerUnits = 10;
    static constexpr int ScrollbarWidth = 15;
    static constexpr int DropdownWidth = 100;
    static constexpr int DropdownHeight = 28;
    static constexpr const char* AllCategories = "All";
    static constexpr const char* OtherCategory = "Other";

    // The wall clock in Unix seconds.
    explicit BestiaryGrid(std::function<int64_t()> unixSeconds);
    ~BestiaryGrid() override;

    // New cards, each with a fresh preview (a silhouette while the monster is locked).
    void SetMonsters(const std::vector<MonsterInfo>& monsters);
    // "All", the names in byte order, "Other"; the drop-down keeps its pick while they stay alike.
    void SetCategories(std::vector<std::string> names);
    void SetRotatingBoost(const std::string& category, const std::string& text, uint64_t endTime);

    void Layout() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnScroll(int delta) override;

    // Called with the card's record when a card is clicked.
    std::function<void(const MonsterInfo&)> onCardClick;

    const std::vector<BestiaryCard>& GetCards() const { return cards; }
    bool IsShown(const BestiaryCard& card) const;
    const std::string& GetSelectedCategory() const { return selectedCategory; }
    GUIDropdown* GetCategoryDropdown() const { return categories; }
    // Null until the first layout.
    GUIScrollbar* GetScrollbar() const { return scrollbar; }
    int CardWidth() const;
    int CardHeight() const;

private:
    bool BannerRunning(int64_t now) const;
    int ShownCount() const;
    void UpdateScrollbar();
    int CardIndexAt(int px, int py) const;
    // Where the cards are drawn: the grid less its edge and the scroll bar's strip.
    GUIClipRect CardsClip() const;
    // The point lies where the grid shows its cards, with no other window over it.
    bool ShowsCardsAt(int px, int py) const;
    void DrawBanner(int left, int top);
    void DrawCard(BestiaryCard& card, int left, int top, int& previewBuilds);

    std::function<int64_t()> unixSeconds;
    std::string selectedCategory;
    std::vector<BestiaryCard> cards;
    std::string boostCategory;
    std::string boostText;
    uint64_t boostEnd = 0;
    float bannerLeft = 0;
    float bannerTop = 0;
    float bannerRight = 0;
    float bannerBottom = 0;
    GUIScrollbar* scrollbar = nullptr;
    GUIDropdown* categories = nullptr;
    int pressedCard = -1;
    bool bannerPressed = false;
    int64_t drawSecond = 0;
    int mouseX = 0;
    int mouseY = 0;
};
