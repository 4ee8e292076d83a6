/*
 * Builds the loot rows of a monster page and wires each item button to the hooks given at
 * construction. The labels are made once; SetLoot then drops the old buttons and makes new ones,
 * which act on their own copies of the entry. Whether an item is on the loot list is not stored
 * here: a button asks the hook in its frame callback, so a toggle shows without another SetLoot.
 */
#include "dialogs/library_social/BestiaryMonsterLoot.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/GameTooltip.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <string>

namespace {

const char* const RarityLabels[] = {"Common", "Uncommon", "Rare", "Very Rare"};
constexpr uint32_t CounterColour = 0xf0ffffff;
constexpr int MenuRight = 32;

// Top of a rarity's buttons, below its label, as an offset in this control. One band is 16 + 8 +
// 50 + 8 = 82, so rarity 0 starts at 24 and rarity 2 at 2 * 82 + 24 = 188.
int RowTop(int rarity) {
    constexpr int Band = BestiaryMonsterLoot::LabelHeight + BestiaryMonsterLoot::RowMargin +
                         BestiaryMonsterLoot::RowHeight + BestiaryMonsterLoot::RowMargin;
    return rarity * Band + BestiaryMonsterLoot::LabelHeight + BestiaryMonsterLoot::RowMargin;
}

// Rarities 1 and 2 share the last text, as both ask for the familiar stage.
std::string HiddenHint(int rarity) {
    if (rarity == 0)
        return "Kill this monster to unlock.";
    if (rarity == 3)
        return "Master this monster to unlock.";
    return "Become familiar with this monster to unlock.";
}

} // namespace

BestiaryMonsterLoot::BestiaryMonsterLoot(Hooks hooks) : hooks(std::move(hooks)) {
    // RowTop(4) is 4 * 82 + 24 = 352, where a row after the last would start, so the height covers
    // all four bands.
    SetSize(768, RowTop(Rarities));
    for (int rarity = 0; rarity < Rarities; ++rarity) {
        auto* label = new GUIText;
        label->text = RarityLabels[rarity];
        // Steps back from the buttons over the margin and the label's own height: rarity 1 has its
        // buttons at 106 and its label at 82.
        label->SetPosition(x, y + RowTop(rarity) - RowMargin - LabelHeight);
        AddChild(label, true);
    }
}

void BestiaryMonsterLoot::SetLoot(const std::vector<MonsterLoot>& entries) {
    for (std::vector<GUIButton*>& row : rows) {
        for (GUIButton* button : row)
            RemoveChild(button, true);
        // Emptied together with the removal, since AddButton takes the next column from the row's
        // size and GetRow must not hand out removed buttons.
        row.clear();
    }
    size_t added = 0;
    for (const MonsterLoot& entry : entries) {
        // An entry counts towards the limit even when its rarity is out of range and it gets no
        // button.
        if (added++ >= LibraryLimits::MaxLootEntries)
            break;
        if (entry.rarity >= 0 && entry.rarity < Rarities)
            AddButton(entry);
    }
}

void BestiaryMonsterLoot::AddButton(const MonsterLoot& entry) {
    std::vector<GUIButton*>& row = rows[static_cast<size_t>(entry.rarity)];
    auto* button = new GUIButton;
    // The row's size before the push is the column: for the third button it is 2, which puts it 2
    // * (44 + 8) = 104 from the left.
    button->SetRect(x + static_cast<int>(row.size()) * (ButtonSize + ButtonGap), y + RowTop(entry.rarity),
                    ButtonSize, ButtonSize);
    button->normalSprite = button->hoverSprite = button->pressedSprite = button->disabledSprite =
        ButtonSprite;
    int itemId = entry.itemId;
    // A hidden entry takes the click and the menu as any other, with its id 0.
    button->onClick = [this, itemId](int, int) { ToggleLoot(itemId); };
    button->onRightPress = [this, entry] { ShowMenu(entry); };
    button->onFrame = [this, button, itemId] {
        // Id 0 is never looked up, and an empty hook counts as not on the list.
        bool onList = itemId != 0 && hooks.isOnLootList && hooks.isOnLootList(itemId);
        button->SetCornerIcon(onList ? OnListCorner : OffListCorner);
    };
    if (itemId == 0) {
        button->SetIcon(HiddenIcon);
        button->SetTooltipText(HiddenHint(entry.rarity));
    } else {
        button->SetIcon(itemId);
        // An id without a known type keeps its icon, click and menu but gets no tooltip.
        if (ItemType* type = ItemTypes::GetInstance().Get(static_cast<unsigned>(itemId))) {
            auto* tooltip = new GameTooltip;
            // The type's own flag chooses the type view (a sale row, attributes only when the
            // type lists them); without it the tooltip reads as the item's own.
            uint8_t flags = type->HasFlag(ItemFlag::MarketPiece) ? TooltipBuildFlag::TypeView : 0;
            // The counter is formatted now and kept by value, so the callback does not depend on
            // the entry reference.
            tooltip->extraItemRows = [counter = FormatThousands(entry.counter)](GameTooltip& rows) {
                rows.AddRow("Counter", counter, 0, 0, CounterColour);
            };
            tooltip->BuildItemTooltip(type, nullptr, 1, flags);
            button->SetTooltip(tooltip);
        }
    }
    AddChild(button, true);
    row.push_back(button);
}

void BestiaryMonsterLoot::ToggleLoot(int itemId) const {
    if (hooks.toggleLoot)
        hooks.toggleLoot(itemId);
}

void BestiaryMonsterLoot::ShowMenu(const MonsterLoot& entry) {
    KGUI* gui = window ? window->GetGUI() : nullptr;
    if (!gui)
        return;
    int itemId = entry.itemId;
    // The menu may outlive the page: it keeps its own copies of the hooks.
    auto run = [toggle = hooks.toggleLoot, show = hooks.showInLibrary, itemId](int chosen) {
        // Any choice other than MenuViewInLibrary runs the toggle.
        const auto& hook = chosen == MenuViewInLibrary ? show : toggle;
        if (hook)
            hook(itemId);
    };
    OpenPopupMenu(*gui, MenuId, static_cast<int>(gui->mouseX) + MenuRight, static_cast<int>(gui->mouseY),
                  {{MenuToggleLoot, "Toggle loot", true}, {MenuViewInLibrary, "View in library", true}}, run,
                  MenuWidth, MenuHeight);
}
