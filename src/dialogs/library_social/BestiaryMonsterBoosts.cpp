/*
 * Shows a monster's boosts as tabs with payment options, and hands purchases to a callback.
 * SetBoosts rebuilds the controls when the tabs no longer match the list, then calls Refresh,
 * which restates the check boxes and tab highlights and passes the selected boost to SetBoost to
 * fill the options. Draw picks up a change of tab, chooses between the options and a status text,
 * and repeats Refresh as time passes. The child controls are held as plain pointers, so they must
 * be renewed whenever the children are deleted.
 */
#include "dialogs/library_social/BestiaryMonsterBoosts.h"

#include "dialogs/library_social/BestiaryDrawing.h"
#include "engine/KGraphics.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUIText.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* BoostsTooltip =
    "Purchase monster boosts using noble Talvrinian coins\nor monster collectibles.";
constexpr int HeaderHeight = 16;
constexpr int TitleRightMargin = 16;
constexpr int OneHourWidth = 90;
constexpr int TwoHoursWidth = 100;
constexpr int Row = 0;
constexpr int TabsTop = 24;
constexpr int TabsHeight = 20;
// The options row is the column's third row, as far below the tabs as the tabs are below the title row.
constexpr int OptionsTop = TabsTop + TabsHeight + (TabsTop - HeaderHeight);
// Half of TabsWidth, which centres the status on the panel.
constexpr int StatusCentre = 147;
constexpr int StatusTop = 71;
constexpr int StatusTimeTop = 85;
constexpr uint32_t White = 0xffffffff;

} // namespace

// The thing exists from the start, so Layout and Click can read its count before an offer has been
// set.
BestiaryMonsterBoostItem::BestiaryMonsterBoostItem() : thing(std::make_unique<Thing>()) {
    SetSize(Width, Height);
    slot = new ItemSlot(0, 0);
    slot->SetSize(SlotSize, SlotSize);
    AddChild(slot, true);
    buyButton = new GUIButton;
    buyButton->SetText("Buy");
    buyButton->SetSize(BuyWidth, BuyHeight);
    buyButton->onClick = [this](int, int) { Click(0); };
    buyButton->onRightPress = [this] { Click(1); };
    AddChild(buyButton, true);
}

BestiaryMonsterBoostItem::~BestiaryMonsterBoostItem() {
    // The slot shows the thing without owning it.
    slot->SetItem(nullptr);
}

void BestiaryMonsterBoostItem::SetOffer(int currencyItem, int amount, int offset) {
    // This destroys the old thing, which the slot was showing; the slot has to receive the new one
    // below before it is used again.
    thing = std::make_unique<Thing>();
    thing->SetId(static_cast<uint32_t>(currencyItem));
    // Both come from the server, anywhere in int: the difference is taken whole and kept within the
    // count's range, so that an amount far below 1 never wraps round into one that can be bought.
    const int64_t shown = static_cast<int64_t>(amount) - offset;
    // Amount 5 with offset 2 shows 3. Amount 2 with offset 5 gives -3, and a count below 1
    // disables "Buy".
    thing->SetCount(static_cast<int>(
        std::clamp<int64_t>(shown, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    slot->SetItem(thing.get());
    // Layout sets the button's disabled flag from the new count, so without this call the flag
    // would still reflect the previous offer.
    Layout();
}

void BestiaryMonsterBoostItem::Layout() {
    GUIControl::Layout();
    slot->SetPosition(x, y);
    buyButton->SetPosition(x, y + BuyTop);
    buyButton->SetFlag(GUIControlFlag::Disabled, thing->GetCount() < 1);
}

// The count is tested here as well as in the button's flag, so an offer below 1 never reaches
// onClick by either mouse button.
void BestiaryMonsterBoostItem::Click(int button) {
    if (thing->GetCount() >= 1 && onClick)
        onClick(static_cast<int>(thing->GetId()), button);
}

BestiaryMonsterBoosts::BestiaryMonsterBoosts(std::function<uint32_t()> clock,
                                             std::function<int64_t()> unixSeconds)
    : clock(std::move(clock)), unixSeconds(std::move(unixSeconds)) {
    SetSize(Width, Height);
}

BestiaryMonsterBoosts::~BestiaryMonsterBoosts() = default;

// Compares the tabs with the list by number, name and order. Prices and times are left out, since
// Refresh brings those in without new controls.
bool BestiaryMonsterBoosts::NeedsRebuild(const std::vector<MonsterPlayerBoost>& list) const {
    if (!tabs)
        return true;
    std::list<GUITab*> shown = tabs->GetTabs();
    if (shown.size() != list.size())
        return true;
    size_t i = 0;
    for (GUITab* tab : shown)
        if (tab->title != list[i++].name)
            return true;
    return false;
}

void BestiaryMonsterBoosts::SetBoosts(const std::vector<MonsterPlayerBoost>& list) {
    bool rebuild = NeedsRebuild(list);
    boosts.assign(list.begin(),
                  list.begin() + static_cast<long>(std::min(list.size(), LibraryLimits::MaxBoosts)));
    // If four boosts shrink to two, a selection of 3 becomes 1. The inner max covers an empty
    // list, where the upper bound would otherwise be -1, below the lower one, which std::clamp
    // does not allow.
    selected = std::clamp(selected, 0, std::max(static_cast<int>(boosts.size()) - 1, 0));
    if (rebuild)
        Rebuild();
    Refresh();
}

void BestiaryMonsterBoosts::Rebuild() {
    // The boxes, tabs and option items are all children, so their pointers are stale after this:
    // items is emptied here and the others are assigned anew below.
    DeleteChildren();
    items.clear();
    // Matches the first tab, which is made active at the end; with another value Draw would take
    // the difference for a change of tab.
    selected = 0;
    // A row, so that the check boxes follow the title at whatever width the font gives it.
    auto* header = new GUILinearLayout(Row);
    header->SetRect(x, y, TabsWidth, HeaderHeight);
    AddChild(header, true);
    auto* title = new GUIText;
    title->text = "Boosts";
    title->SetTooltipText(BoostsTooltip);
    title->SetRect(x, y, 0, HeaderHeight);
    title->SetMargin(0, TitleRightMargin, 0, 0);
    header->AddChild(title, true);
    oneHourBox = new GUICheckbox;
    oneHourBox->label = "One hour";
    oneHourBox->SetSize(OneHourWidth, HeaderHeight);
    oneHourBox->onLeftPress = [this] { SetDuration(OneHour); };
    header->AddChild(oneHourBox, true);
    twoHoursBox = new GUICheckbox;
    twoHoursBox->label = "Two hours";
    twoHoursBox->SetSize(TwoHoursWidth, HeaderHeight);
    twoHoursBox->onLeftPress = [this] { SetDuration(TwoHours); };
    header->AddChild(twoHoursBox, true);
    tabs = new GUITabgroup;
    tabs->SetRect(x, y + TabsTop, TabsWidth, TabsHeight);
    tabs->SetTabSize(TabSize);
    AddChild(tabs, true);
    for (const MonsterPlayerBoost& boost : boosts) {
        auto* tab = new GUITab;
        tab->title = boost.name;
        tab->SetTooltipText(boost.description);
        tabs->AddTab(tab);
    }
    if (GUITab* first = tabs->GetTab(0))
        tabs->SetActiveTab(first);
}

// Setting both boxes makes them exclusive, and pressing the one already checked leaves it checked.
// The options are then filled again, because each price depends on the duration.
void BestiaryMonsterBoosts::SetDuration(int value) {
    duration = value;
    oneHourBox->checked = duration == OneHour;
    twoHoursBox->checked = duration == TwoHours;
    SetBoost(current);
}

void BestiaryMonsterBoosts::Refresh() {
    // There is nothing to refresh until the first SetBoosts has built the controls.
    if (!tabs)
        return;
    oneHourBox->checked = duration == OneHour;
    twoHoursBox->checked = duration == TwoHours;
    int64_t now = unixSeconds();
    for (const MonsterPlayerBoost& boost : boosts)
        if (GUITab* tab = tabs->FindTab(boost.name))
            tab->highlighted = now < int64_t(boost.activeUntil);
    if (static_cast<size_t>(selected) < boosts.size())
        SetBoost(boosts[static_cast<size_t>(selected)]);
}

void BestiaryMonsterBoosts::SetBoost(const MonsterPlayerBoost& boost) {
    current = boost;
    size_t options = std::min(boost.prices.size(), LibraryLimits::MaxPrices);
    // Items are recreated only when their number changes. The regular Refresh comes through here
    // too, and otherwise it would replace the buttons even in the middle of a press.
    if (items.size() != options) {
        for (BestiaryMonsterBoostItem* item : items)
            RemoveChild(item, true);
        items.clear();
        for (size_t i = 0; i < options; ++i) {
            auto* item = new BestiaryMonsterBoostItem;
            AddChild(item, true);
            items.push_back(item);
        }
    }
    for (size_t i = 0; i < options; ++i) {
        const BoostPrice& price = boost.prices[i];
        BestiaryMonsterBoostItem* item = items[i];
        // The handler holds its own copy of the boost, so a later list cannot pull the record from
        // under it. The duration is read through this, at the moment of the click.
        item->onClick = [this, boost](int currencyItem, int button) {
            if (onBuy)
                onBuy(boost, currencyItem, duration, button);
        };
        // Placing comes before SetOffer, whose Layout positions the slot and button from the
        // item's x and y.
        PlaceItems();
        item->SetOffer(price.currencyItem, duration == OneHour ? price.oneHour : price.twoHours,
                       price.offset);
    }
}

// Centres the row within TabsWidth. Three options take 3 * 48 + 2 * 10 = 164 pixels, so the first
// starts (294 - 164) / 2 = 65 from the left and the others at 123 and 181.
void BestiaryMonsterBoosts::PlaceItems() {
    int count = static_cast<int>(items.size());
    int total = count * BestiaryMonsterBoostItem::Width + std::max(count - 1, 0) * OptionGap;
    int left = x + (TabsWidth - total) / 2;
    for (BestiaryMonsterBoostItem* item : items) {
        // The move is the target less the present place, so calling this again without a change
        // moves nothing.
        item->MoveBy(left - item->x, y + OptionsTop - item->y);
        left += BestiaryMonsterBoostItem::Width + OptionGap;
    }
}

void BestiaryMonsterBoosts::Draw() {
    GUIControl::Draw();
    // The tab group is polled for its active tab. An index below 0 or beyond the boosts is
    // ignored, and the selection stays as it was.
    if (tabs && tabs->GetActiveTabIndex() != selected && tabs->GetActiveTabIndex() >= 0 &&
        static_cast<size_t>(tabs->GetActiveTabIndex()) < boosts.size()) {
        selected = tabs->GetActiveTabIndex();
        SetBoost(boosts[static_cast<size_t>(selected)]);
    }
    KGraphics* graphics = GetGraphics();
    if (graphics)
        graphics->DrawBevelBox(x, y + PanelTop, TabsWidth, PanelHeight, lightColor, darkColor, 0);
    int64_t now = unixSeconds();
    status.clear();
    if (static_cast<size_t>(selected) < boosts.size()) {
        const MonsterPlayerBoost& boost = boosts[static_cast<size_t>(selected)];
        // The running boost is tested first and both ends are inclusive. With activeUntil 100 and
        // cooldownUntil 160, second 100 still shows the boost, 101 to 160 show the cooldown, and
        // 161 brings the options back.
        if (now <= int64_t(boost.activeUntil)) {
            status = "Boost active for";
            statusTime = FormatDurationUntil(boost.activeUntil, now);
        } else if (now <= int64_t(boost.cooldownUntil)) {
            status = "Cooldown active for";
            statusTime = FormatDurationUntil(boost.cooldownUntil, now);
        }
    }
    optionsShown = status.empty();
    for (BestiaryMonsterBoostItem* item : items)
        item->SetFlag(GUIControlFlag::Hidden, !optionsShown);
    if (!optionsShown) {
        DrawCentredText(*this, status, x + StatusCentre, y + StatusTop, White, true);
        DrawCentredText(*this, statusTime, x + StatusCentre, y + StatusTimeTop, White, true);
    }
    uint32_t tick = clock();
    // The unsigned difference stays right when the millisecond clock wraps: from 0xffffff00 to
    // 0x300 it is 0x400, or 1024, which is over the limit and refreshes.
    if (tick - lastRefresh > RefreshMs) {
        Refresh();
        lastRefresh = tick;
    }
}
