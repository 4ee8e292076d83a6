/*
 * Draws monster records as a scrolling grid of cards under a category filter, and turns mouse
 * presses into clicks on a card or on the boost banner. Draw brings the scroll bar up to date,
 * walks the cards in order and records the rectangle of each one it draws. The mouse methods test
 * against those rectangles, so a hit matches the last frame rather than a fresh calculation. The
 * chosen category is read from the drop-down in Layout, so a pick, or a click on the banner,
 * filters the cards from the next layout on.
 */
#include "dialogs/library_social/BestiaryGrid.h"

#include "dialogs/library_social/BestiaryDrawing.h"
#include "dialogs/library_social/BestiaryStages.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/DefaultFont.h"
#include "gui/GUIDropdown.h"
#include "gui/GUIScrollbar.h"
#include "gui/KGUI.h"
#include "world/Creature.h"
#include "world/Map.h"

#include <algorithm>

namespace {

constexpr uint32_t GridFill = 0x0a000000;
constexpr uint32_t HoverFill = 0x1e000000;
constexpr uint32_t HoverFrame = 0xb4ffffff;
constexpr uint32_t CardFill = 0x32000000;
constexpr uint32_t MasteredFrame = 0xa000d7ff;
constexpr uint32_t UnlockedFrame = 0x3cffffff;
constexpr uint32_t LockedFrame = 0x14ffffff;
constexpr uint32_t BannerTitleColour = 0xe60078f0;
constexpr uint32_t BannerTextColour = 0xe6ffffff;
constexpr uint32_t BoostedColour = 0xff00afff;
constexpr int StarReached = 12130;
constexpr int StarMissing = 12132;
constexpr int StarSpacing = 18;
// With a spacing of 18, the stars start 27 and 9 pixels left of the card's centre and 9 right of
// it, so the three steps span -27 to +27 evenly.
constexpr int FirstStarFromCentre = 27;
constexpr int StarsFromBottom = 24;
constexpr int NameFromBottom = 44;
constexpr int BoostedTop = 8;
constexpr int StartLeft = 20;
constexpr int StartTop = 16;
constexpr int BannerWidthLess = 57;
constexpr int DropdownLeft = 110;
constexpr int DropdownAbove = 58;

int TextWidth(const GUIControl& control, const std::string& text) {
    return DefaultTextWidth(control.window, text);
}

// Left and top belong to the rectangle, right and bottom do not. A rectangle of zeros therefore
// contains no point, which is how undrawn cards and an undrawn banner escape the mouse.
bool Inside(float left, float top, float right, float bottom, int px, int py) {
    return px >= left && px < right && py >= top && py < bottom;
}

} // namespace

BestiaryGrid::BestiaryGrid(std::function<int64_t()> unixSeconds) : unixSeconds(std::move(unixSeconds)) {
    categories = new GUIDropdown;
    categories->SetSize(DropdownWidth, DropdownHeight);
    categories->SetOptions({AllCategories, OtherCategory});
    AddChild(categories, true);
}

BestiaryGrid::~BestiaryGrid() = default;

// The new cards start with empty rectangles, so none of them can be hit until Draw has placed it.
void BestiaryGrid::SetMonsters(const std::vector<MonsterInfo>& monsters) {
    cards.clear();
    cards.reserve(monsters.size());
    for (const MonsterInfo& monster : monsters) {
        BestiaryCard card;
        card.monster = monster;
        card.preview = std::make_shared<Creature>();
        card.preview->SetName(monster.name);
        card.preview->SetOutfit(monster.look);
        card.preview->silhouette = IsLocked(monster);
        cards.push_back(std::move(card));
    }
    // A remembered press is an index into the old list; kept, it could turn the release into a
    // click on whichever new card took that place.
    pressedCard = -1;
}

void BestiaryGrid::SetCategories(std::vector<std::string> names) {
    // Sorting comes before the two fixed entries are added, so that they stay first and last
    // whatever the names are.
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), AllCategories);
    names.push_back(OtherCategory);
    if (names != categories->GetOptions())
        categories->SetOptions(names);
}

void BestiaryGrid::SetRotatingBoost(const std::string& category, const std::string& text, uint64_t endTime) {
    boostCategory = category;
    boostText = text;
    boostEnd = endTime;
}

// The end time is exclusive: with boostEnd 100 the banner runs at 99 and is gone at 100. An empty
// category switches it off whatever the end time says.
bool BestiaryGrid::BannerRunning(int64_t now) const {
    return !boostCategory.empty() && now < static_cast<int64_t>(boostEnd);
}

// An empty selection, as before the first layout, filters nothing. "Other" gathers the monsters
// without a category, along with any whose category has that very name.
bool BestiaryGrid::IsShown(const BestiaryCard& card) const {
    if (selectedCategory.empty() || selectedCategory == AllCategories)
        return true;
    if (selectedCategory == card.monster.category)
        return true;
    return card.monster.category.empty() && selectedCategory == OtherCategory;
}

int BestiaryGrid::ShownCount() const {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(),
                                          [this](const BestiaryCard& card) { return IsShown(card); }));
}

// A grid 600 wide gives 600 / 3 - 24 = 176. Three such cards and two gaps take 544 pixels, so from
// StartLeft they end at 564, short of the clip's right edge at 584.
int BestiaryGrid::CardWidth() const {
    return static_cast<int>(requestedWidth / 3.0 - 24);
}

int BestiaryGrid::CardHeight() const {
    return static_cast<int>(CardWidth() * 0.7);
}

void BestiaryGrid::Layout() {
    GUIControl::Layout();
    // The drop-down is polled here instead of reporting changes. Another category shows another
    // number of cards, so the scroll range has to be worked out again.
    if (categories->GetSelectedText() != selectedCategory) {
        selectedCategory = categories->GetSelectedText();
        UpdateScrollbar();
    }
    categories->SetRect(x + DropdownLeft, y - DropdownAbove, DropdownWidth, DropdownHeight);
}

// Works out the scroll range in units of ScrollUnit pixels, from the rows the filter leaves. Seven
// cards make (7 + 2) / 3 = 3 rows; at a card height of 123 they take 3 * 131 = 393 pixels, or 65
// units. In a grid 400 high the maximum is 65 + 1 - 61 = 5, and a running banner raises it to 15,
// since its 10 units equal the 60 pixels of BannerSpace.
void BestiaryGrid::UpdateScrollbar() {
    if (!scrollbar) {
        scrollbar = new GUIScrollbar;
        scrollbar->SetThemeInsets(5, 6, 8, 9);
        AddChild(scrollbar, true);
    }
    scrollbar->SetRect(x + requestedWidth - ScrollbarWidth, y, ScrollbarWidth, requestedHeight);
    int rows = (ShownCount() + Columns - 1) / Columns;
    int maximum = static_cast<int>(rows * (CardHeight() + CardGap) / ScrollUnit) + 1 -
                  (requestedHeight - 32) / ScrollUnit;
    if (BannerRunning(unixSeconds()))
        maximum += BannerUnits;
    int page = requestedHeight / ScrollUnit;
    scrollbar->SetMax(maximum);
    scrollbar->SetPageSize(page, maximum + page);
    scrollbar->SetValue(scrollbar->value);
}

void BestiaryGrid::Draw() {
    GUIControl::Draw();
    // Read once a frame, so that the choice to draw the banner, its countdown and the cards'
    // "Boosted" marks go by the same second.
    drawSecond = unixSeconds();
    // This must precede the use of scrollbar below: it creates the bar if no layout has done so
    // yet.
    UpdateScrollbar();
    KGraphics* graphics = GetGraphics();
    if (!graphics)
        return;
    graphics->DrawBevelBox(x, y, requestedWidth, requestedHeight, lightColor, darkColor, GridFill);
    const GUIClipRect cardsClip = CardsClip();
    float clipTop = cardsClip.y1;
    float clipBottom = cardsClip.y2;
    graphics->SetClip(cardsClip.x1, cardsClip.y1, cardsClip.x2, cardsClip.y2);
    int left = x + StartLeft;
    int top = y + StartTop - scrollbar->value * ScrollUnit;
    // Cleared first, so that a banner that has ended leaves no rectangle behind to be clicked.
    bannerLeft = bannerTop = bannerRight = bannerBottom = 0;
    if (BannerRunning(drawSecond)) {
        DrawBanner(left, top);
        top += BannerSpace;
    }
    int cardWidth = CardWidth();
    int cardHeight = CardHeight();
    int column = 0;
    int cardX = left;
    int previewBuilds = 0;
    for (BestiaryCard& card : cards) {
        // Cards that are filtered out or far from view are cleared too; otherwise they would keep
        // the place of an earlier frame and could be hit there.
        card.left = card.top = card.right = card.bottom = 0;
        if (!IsShown(card))
            continue;
        // The margin of one card height keeps cards that are partly cut off at the top. Below, it
        // also takes in cards just past the edge, whose previews can thus be composed before they
        // scroll into view.
        if (top > clipTop - cardHeight && top < clipBottom + cardHeight)
            DrawCard(card, cardX, top, previewBuilds);
        // Cards skipped for being out of view still take up their place, while filtered ones left
        // the loop above and take none, so the grid closes up without holes.
        cardX += cardWidth + CardGap;
        if (++column == Columns) {
            column = 0;
            cardX = left;
            top += cardHeight + CardGap;
        }
    }
    graphics->ResetClip();
}

// Called from Draw with the graphics known to exist and the clip set. The rectangle is stored
// before the hover test, which therefore uses this frame's position.
void BestiaryGrid::DrawBanner(int left, int top) {
    KGraphics* graphics = GetGraphics();
    // In a grid 600 wide the banner is 543 wide and ends 563 from the left, nearly flush with the
    // third card.
    int bannerWidth = requestedWidth - BannerWidthLess;
    bannerLeft = static_cast<float>(left);
    bannerTop = static_cast<float>(top);
    bannerRight = static_cast<float>(left + bannerWidth);
    bannerBottom = static_cast<float>(top + BannerHeight);
    bool hovered = Inside(bannerLeft, bannerTop, bannerRight, bannerBottom, mouseX, mouseY);
    graphics->DrawBevelBox(left, top, bannerWidth, BannerHeight, hovered ? HoverFrame : MasteredFrame,
                           hovered ? HoverFrame : MasteredFrame, hovered ? HoverFill : CardFill);
    int centre = left + bannerWidth / 2;
    DrawCentredText(*this, "Rotating Boost", centre, top + 10, BannerTitleColour, false);
    DrawCentredText(*this, boostText, centre, top + 25, BannerTextColour, false);
    std::string ends = "Ends in " + FormatDurationUntil(static_cast<int64_t>(boostEnd), drawSecond);
    DrawBestiaryText(*this, ends, left + bannerWidth - 10 - TextWidth(*this, ends), top + 16,
                     BannerTextColour, false);
}

// Records the card's rectangle and draws it. previewBuilds is the count for the whole frame,
// shared by all the calls; a card that finds it used up still gets its frame, name and stars, and
// tries for its preview again in the next frame.
void BestiaryGrid::DrawCard(BestiaryCard& card, int left, int top, int& previewBuilds) {
    KGraphics* graphics = GetGraphics();
    int w = CardWidth();
    int h = CardHeight();
    card.left = static_cast<float>(left);
    card.top = static_cast<float>(top);
    card.right = static_cast<float>(left + w);
    card.bottom = static_cast<float>(top + h);
    const MonsterInfo& monster = card.monster;
    bool hovered = Inside(card.left, card.top, card.right, card.bottom, mouseX, mouseY);
    int stage = ReachedStage(monster);
    // Hovering takes precedence over the stage, so a mastered card loses its own frame colour
    // while the mouse is on it.
    uint32_t frame = hovered      ? HoverFrame
                     : stage == 3 ? MasteredFrame
                     : stage >= 1 ? UnlockedFrame
                                  : LockedFrame;
    graphics->DrawBevelBox(left, top, w, h, frame, frame, hovered ? HoverFill : CardFill);
    Creature& preview = *card.preview;
    // Composing a preview is dear: a frame builds no more of them than a frame of the map does.
    bool composed = preview.AreLayersBuilt();
    if (!composed && previewBuilds < Map::MaxSpriteBuildsPerFrame) {
        ++previewBuilds;
        composed = true;
    }
    if (composed) {
        int textureWidth = preview.GetSpriteTextureWidth();
        int textureHeight = preview.GetSpriteTextureHeight();
        // The last term lifts the creature away from the name and stars, by 8 pixels for each full
        // 32 of texture height: 16 for a texture 64 high.
        preview.Draw(left + w / 2 + textureWidth / 2 - preview.GetSpriteWidth(),
                     top + h / 2 + textureHeight / 2 - preview.GetSpriteHeight() - 8 * (textureHeight / 32),
                     0, false, false, false);
    }
    DrawCentredText(*this, monster.name, left + w / 2, top + h - NameFromBottom, 0xffffffff, true);
    // The stars follow the stage, as the frame does: thresholds out of order light no later star.
    for (int i = 0; i < 3; ++i)
        DrawBestiarySprite(*this, i < stage ? StarReached : StarMissing,
                           left + w / 2 - FirstStarFromCentre + i * StarSpacing, top + h - StarsFromBottom);
    if (HasRunningBoost(monster, drawSecond))
        DrawCentredText(*this, "Boosted", left + w / 2, top + BoostedTop, BoostedColour, false);
}

GUIClipRect BestiaryGrid::CardsClip() const {
    // The 16 pixels on the right are the scroll bar's 15 and one more.
    return {static_cast<float>(x), static_cast<float>(y + 1), static_cast<float>(x + requestedWidth - 16),
            static_cast<float>(y + requestedHeight - 1)};
}

bool BestiaryGrid::ShowsCardsAt(int px, int py) const {
    const auto fx = static_cast<float>(px);
    const auto fy = static_cast<float>(py);
    return CardsClip().Contains(fx, fy) && WindowOnTopAt(px, py);
}

// Returns an index into all the cards, not just the shown ones, or -1. The filter is asked again
// because a layout may have changed it since the rectangles were recorded.
int BestiaryGrid::CardIndexAt(int px, int py) const {
    for (size_t i = 0; i < cards.size(); ++i) {
        const BestiaryCard& card = cards[i];
        if (IsShown(card) && card.right > card.left &&
            Inside(card.left, card.top, card.right, card.bottom, px, py))
            return static_cast<int>(i);
    }
    return -1;
}

// A press only notes what lies under it; the action waits for a release on the same card or
// banner.
void BestiaryGrid::OnPress(int px, int py) {
    pressedCard = CardIndexAt(px, py);
    bannerPressed = Inside(bannerLeft, bannerTop, bannerRight, bannerBottom, px, py);
}

void BestiaryGrid::OnReleaseInternal(int px, int py) {
    int pressed = pressedCard;
    pressedCard = -1;
    // Every release reaches the grid: only one that ends a press on the banner is a click on it,
    // not one ending a drag or a click on a window lying over it.
    const bool fromBanner = bannerPressed;
    bannerPressed = false;
    // A card's rectangle reaches past the grid's clip, and a window opened while the button was
    // held may lie over it: the card is clicked only where it shows.
    if (pressed >= 0 && static_cast<size_t>(pressed) < cards.size() && CardIndexAt(px, py) == pressed &&
        ShowsCardsAt(px, py) && onCardClick) {
        // A copy, because the handler may lead to SetMonsters, which would destroy the card's own
        // record while it is still in use.
        MonsterInfo monster = cards[static_cast<size_t>(pressed)].monster;
        onCardClick(monster);
        return;
    }
    // The rectangle dates from the last frame and the boost may have ended since, so the time is
    // checked anew.
    if (fromBanner && Inside(bannerLeft, bannerTop, bannerRight, bannerBottom, px, py) &&
        BannerRunning(unixSeconds()))
        categories->SetSelectedText(boostCategory);
}

// Only the position is kept; the next Draw decides from it what is hovered, so highlights also
// follow cards that scroll under a resting mouse.
void BestiaryGrid::OnMouseMove(int px, int py) {
    mouseX = px;
    mouseY = py;
}

void BestiaryGrid::OnScroll(int delta) {
    // One wheel step is 15 units of 6 pixels, so 90 pixels.
    if (scrollbar)
        scrollbar->ScrollBy(delta * WheelUnits);
}
