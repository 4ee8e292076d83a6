// Item cells: the shared cell painter, the rarity table and the item slot control.
#include "panels/ItemSlot.h"

#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "panels/GameTooltip.h"
#include "panels/LabelIcons.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <string>

namespace {

constexpr int EpicTier = 2;
constexpr int LegendaryTier = 3;
constexpr uint32_t EpicFrame = 0xffee35a3;
constexpr uint32_t LegendaryFrame = 0xc800c8f0;
constexpr uint32_t CellFill = 0x1e000000;
constexpr uint32_t HoverFill = 0x96000000;
constexpr uint32_t White = 0xffffffff;
constexpr uint32_t LootEdge = 0xa0ffffff;
constexpr uint32_t MarkedEdge = 0x640000ff;
constexpr uint32_t MarkedCount = 0xff969696;
// Replaces the alpha byte of a rarity frame colour, so the cell's fill has the frame's hue but is
// much fainter.
constexpr uint32_t RarityFillAlpha = 0x28000000;
constexpr double HoverDim = 0.7;
constexpr uint32_t CellFrameFlags = 0x1000;
constexpr int LootMarkSprite = 14535;
constexpr int LootMarkSize = 16;
constexpr int LootMarkInset = 4;
constexpr int FullIcon = 32;
constexpr int SmallestIconCell = 24;
constexpr int SmallestCountCell = 32;
constexpr int CountRight = 3;
constexpr int CountRise = 16;
constexpr int OptionsSize = 10;
constexpr int OptionsRight = 13;
constexpr int OptionsTop = 3;
constexpr uint32_t OptionsHotEdge = 0xffc0c0c0;
constexpr uint32_t OptionsHotFill = 0xc8111111;
constexpr uint32_t OptionsEdge = 0x96c0c0c0;
constexpr uint32_t OptionsFill = 0x96111111;
constexpr int LeftCtrlKey = 0x400000e0;
// A label icon is drawn only at its own size of 16, 4 in from the left and 20 up from the bottom.
constexpr int LabelIconSize = 16;
constexpr int LabelIconLeft = 4;
constexpr int LabelIconRise = 20;

bool HasLootMark(const Thing* item) {
    return item && (item->detailFlags & DetailFlag::LootMark) != 0;
}

// The colour's red, green and blue bytes times the factor, alpha kept.
uint32_t Dim(uint32_t colour, double factor) {
    // Alpha is copied and each colour byte is scaled and cut to a whole number: 0x28ee35a3 at 0.7
    // becomes 0x28a62572, since 238, 53 and 163 turn into 166, 37 and 114.
    uint32_t result = colour & 0xff000000;
    for (int shift = 0; shift < 24; shift += 8)
        result |= static_cast<uint32_t>(((colour >> shift) & 0xff) * factor) << shift;
    return result;
}

} // namespace

ItemSlotEnvironment& ItemSlotEnvironment::Get() {
    // One instance is shared by the whole program and made on first use. Its callbacks start
    // empty, so the cells test each one before calling it.
    static ItemSlotEnvironment environment;
    return environment;
}

std::string ItemRarityName(int tier) {
    switch (tier) {
    case 1:
        return "Ordinary";
    case EpicTier:
        return "Epic";
    case LegendaryTier:
        return "Legendary";
    default:
        return {};
    }
}

uint32_t ItemRarityColor(int tier) {
    if (tier == EpicTier)
        return 0xe6ee35a3;
    if (tier == LegendaryTier)
        return 0xe600c8f0;
    return 0;
}

int ItemRarityPropertyId(int tier) {
    constexpr int OrdinaryProperty = 14435;
    // The ids are consecutive: tier 1 gives 14435, tier 2 gives 14436 and tier 3 gives 14437.
    return tier >= 1 && tier <= LegendaryTier ? OrdinaryProperty + tier - 1 : 0;
}

// Settles the frame and fill colours first, then paints frame, icon, count and loot mark in that
// order, so that later parts lie on top. It keeps no state between calls; hover is worked out from
// the pointer position passed in.
void DrawItemSlot(KWindow& window, KGUI& gui, const Thing* item, int x, int y, int size, int mouseX, int mouseY,
                  int placeholderItemId, bool selected, bool alwaysShowCount, bool marked,
                  bool suppressDropHighlight) {
    KGraphics* graphics = window.GetGraphics();
    if (!graphics)
        return;
    const ItemSlotEnvironment& environment = ItemSlotEnvironment::Get();
    bool dropTarget = environment.dragInProgress && environment.dragInProgress() && !suppressDropHighlight;
    // Both edges count as inside, so at a shared border two touching cells are hovered together.
    bool hovered = mouseX >= x && mouseX <= x + size && mouseY >= y && mouseY <= y + size;
    GUIStyle style = gui.root ? gui.root->GetStyle() : GUIStyle{};
    uint32_t light = style.lightColor;
    uint32_t dark = style.darkColor;
    uint32_t fill = CellFill;
    bool lootShown = HasLootMark(item) && (!environment.lootIndicator || environment.lootIndicator());
    // The edge colours are assigned from weakest to strongest, each later one overwriting the
    // earlier: drop target or loot mark, then marking or rarity, then selection. Changing the
    // order of these blocks changes which state the player sees.
    if (dropTarget && hovered)
        light = dark = White;
    else if (lootShown)
        light = dark = LootEdge;
    int tier = item ? item->GetTier() : 0;
    if (marked) {
        light = dark = MarkedEdge;
    } else if (item && (tier == EpicTier || tier == LegendaryTier)) {
        uint32_t colour = tier == EpicTier ? EpicFrame : LegendaryFrame;
        light = dark = colour;
        fill = (colour & 0x00ffffff) | RarityFillAlpha;
        // A rarity cell darkens its own tint on hover instead of taking the plain hover fill, so
        // its tier stays recognisable.
        if (hovered)
            fill = Dim(fill, HoverDim);
    } else if (hovered) {
        fill = HoverFill;
    }
    if (selected)
        light = dark = White;
    if (gui.theme)
        gui.theme->DrawFrame(graphics, x, y, size, size, light, dark, fill, CellFrameFlags, 0);

    // A thing with id 0 is treated like no thing: the placeholder is drawn, without count or loot
    // mark.
    bool shows = item && item->GetId() != 0;
    int iconId = shows ? static_cast<int>(item->GetId()) : placeholderItemId;
    // With neither an item nor a placeholder the cell is just its frame.
    if (iconId == 0)
        return;
    int count = shows ? item->GetCount() : 1;
    int sprite = Thing::GetSpriteIndex(static_cast<uint32_t>(iconId), count, shows ? item : nullptr);
    // The icon is centred at 32 pixels in cells from 24 up, so a cell of 42 leaves 5 on each side
    // and one of 24 lets it overhang by 4. Smaller cells shrink it: size 20 draws it at 18.
    int side = size >= SmallestIconCell ? FullIcon : size - 2;
    SpriteStore* sprites = window.GetSpriteStore();
    if (Texture* texture = sprites && sprite > 0 ? sprites->GetTexture(static_cast<unsigned>(sprite)) : nullptr)
        graphics->DrawSprite(texture, x + (size - side) / 2, y + (size - side) / 2, side, side);
    if (!shows)
        return;
    if (size >= SmallestCountCell && (count > 1 || alwaysShowCount)) {
        std::string text = std::to_string(count);
        // The text's width is needed to align the count to the right edge, whatever its number of
        // digits.
        int width = SmallFont ? SmallFont->TextWidth(text) : 0;
        Color colour = Color::FromValue(marked ? MarkedCount : White);
        graphics->DrawText(text, x + size - width - CountRight, y + size - CountRise, &colour, true, SmallFont);
    }
    if (lootShown && sprites)
        graphics->DrawSprite(sprites->GetTexture(LootMarkSprite), x + LootMarkInset, y + LootMarkInset, LootMarkSize,
                             LootMarkSize);
}

ItemSlot::ItemSlot(int key, int placeholderItemId)
    : key(key), placeholder(placeholderItemId), itemTooltip(new GameTooltip) {
    SetSize(DefaultSize, DefaultSize);
    // The tooltip starts hidden because the slot has no item yet; RefreshTooltip reveals it.
    itemTooltip->AddFlags(GUIControlFlag::Hidden);
}

ItemSlot::~ItemSlot() {
    // Once Draw has attached the tooltip, the slot no longer owns it, and deleting it here would
    // free it twice.
    if (!tooltipAttached)
        delete itemTooltip;
}

void ItemSlot::SetItem(Thing* thing) {
    // This compares pointers only. A change inside the same thing is not noticed here; the refresh
    // in Draw picks it up.
    if (thing == item)
        return;
    item = thing;
    RefreshTooltip();
}

void ItemSlot::RefreshTooltip() {
    bool shows = item && item->GetId() != 0;
    if (item)
        itemTooltip->BuildItemTooltip(ItemTypes::GetInstance().Get(item->GetId()), item, item->GetCount(), 0);
    else
        itemTooltip->BuildItemTooltip(nullptr, nullptr, 0, 0);
    itemTooltip->SetFlag(GUIControlFlag::Hidden, !shows);
}

ItemSlotInfo ItemSlot::GetSlotInfo() const {
    ItemSlotInfo info;
    info.item = item;
    info.key = key;
    if (item) {
        // The id is narrowed to its low 16 bits.
        info.itemId = static_cast<uint16_t>(item->GetId());
        info.count = item->GetCount();
    }
    return info;
}

void ItemSlot::SetState(uint8_t bit, bool on) {
    state = on ? static_cast<uint8_t>(state | bit) : static_cast<uint8_t>(state & ~bit);
}

void ItemSlot::SetSelectable(bool on) {
    SetState(Selectable, on);
    // A slot that can't be selected must not stay selected, or IsSelected would still report it
    // and the grid would count it.
    if (!on)
        SetState(Selected, false);
}

bool ItemSlot::OverOptions(int px, int py) const {
    // The rectangle is valid only after DrawOptionsButton has set it, so optionsPlaced is tested
    // before the coordinates.
    return (state & OptionsButton) != 0 && optionsPlaced && px >= optionsLeft && px <= optionsLeft + OptionsSize &&
           py >= optionsTop && py <= optionsTop + OptionsSize;
}

bool ItemSlot::ShowsAt(int px, int py) const {
    // A slot without a clip rectangle counts as visible everywhere.
    return !clipRect.IsSet() || clipRect.Contains(static_cast<float>(px), static_cast<float>(py));
}

void ItemSlot::Draw() {
    GUIControl::Draw();
    // Attaching waits for the first draw because the tooltip needs the window the slot belongs to,
    // which is not passed to the constructor. The flag makes it happen once and hands over
    // ownership.
    if (!tooltipAttached) {
        itemTooltip->SetWindowRecursive(window);
        SetTooltip(itemTooltip);
        tooltipAttached = true;
    }
    // Things are changed in place, for example in count, so the tooltip is rebuilt at every draw
    // to match.
    RefreshTooltip();
    KGUI* gui = window ? window->GetGUI() : nullptr;
    if (!gui)
        return;
    // Selection is painted only when the slot is also selectable, as SetSelected can set its bit
    // alone. The last argument keeps the drop highlight away while the pointer is on the options
    // button.
    DrawItemSlot(*window, *gui, item, x, y, height, mouseX, mouseY, placeholder,
                 (state & (Selectable | Selected)) == (Selectable | Selected), (state & CountAlwaysShown) != 0,
                 (state & Marked) != 0, OverOptions(mouseX, mouseY));
    DrawLabelIcon();
    // The button answers only where this frame shows it.
    optionsPlaced = false;
    // The test uses the last pointer position from OnMouseMove. ForgetPointer sets it to -1, which
    // hides the button for a slot at non-negative coordinates.
    if ((state & OptionsButton) != 0 && mouseX >= x && mouseX <= x + width && mouseY >= y && mouseY <= y + height)
        DrawOptionsButton();
}

void ItemSlot::DrawLabelIcon() {
    int icon = item ? item->GetLabelNumber() : 0;
    SpriteStore* sprites = window->GetSpriteStore();
    if (icon <= 0 || !IsLabelIcon(icon) || !sprites)
        return;
    Texture* texture = sprites->GetTexture(static_cast<unsigned>(icon));
    // A texture of another size is skipped rather than scaled.
    if (!texture || texture->width != LabelIconSize || texture->height != LabelIconSize)
        return;
    window->GetGraphics()->DrawSprite(texture, x + LabelIconLeft, y + height - LabelIconRise);
}

void ItemSlot::DrawOptionsButton() {
    KGraphics* graphics = window->GetGraphics();
    int right = x + width;
    // The button is 10 wide and starts 13 from the right edge, which leaves a margin of 3.
    optionsLeft = right - OptionsRight;
    optionsTop = y + OptionsTop;
    optionsPlaced = true;
    bool hot = mouseX >= optionsLeft && mouseY >= optionsTop && mouseY <= optionsTop + OptionsSize;
    graphics->DrawBevelBox(optionsLeft, optionsTop, OptionsSize, OptionsSize, hot ? OptionsHotEdge : OptionsEdge,
                           hot ? OptionsHotEdge : OptionsEdge, hot ? OptionsHotFill : OptionsFill);
    if (SpriteStore* sprites = window->GetSpriteStore())
        graphics->DrawSprite(sprites->GetTexture(OptionsSprite), optionsLeft + 1, optionsTop + 1);
}

void ItemSlot::OnPress(int px, int py) {
    // Remembers where the press began, so that a release on the button after a press elsewhere
    // does nothing.
    optionsPressed = OverOptions(px, py);
    if ((state & Selectable) != 0 && item && item->GetId() != 0)
        state ^= Selected;
}

void ItemSlot::OnReleaseInternal(int px, int py) {
    // Every release reaches every slot: only the one pressed on its button, released on it where it
    // shows and with no window over it, opens the options.
    bool pressed = optionsPressed;
    // Cleared before any of the early returns, so one press can serve at most one release.
    optionsPressed = false;
    if (!pressed || !OverOptions(px, py) || !ShowsAt(px, py) || !WindowOnTopAt(px, py) || !onOptions)
        return;
    // With left Ctrl held, the release does not open the options.
    if (window && window->IsKeyDown(LeftCtrlKey))
        return;
    const ItemSlotEnvironment& environment = ItemSlotEnvironment::Get();
    // A press that began on the button but became a drag belongs to the drag, not to the options.
    if (environment.dragMoved && environment.dragMoved(px, py))
        return;
    onOptions(px, py);
}

void ItemSlot::OnMouseMove(int px, int py) {
    // Stored before the early return because an empty slot needs the position too, for its hover
    // fill and options button.
    mouseX = px;
    mouseY = py;
    if (!item || HasFlag(GUIControlFlag::Hidden))
        return;
    // The pointer has entered only if no other window covers the point and the slot is not
    // scrolled out of view there.
    bool entered = WindowOnTopAt(px, py) && ContainsWithEdges(px, py) && ShowsAt(px, py);
    const ItemSlotEnvironment& environment = ItemSlotEnvironment::Get();
    if (entered) {
        // The Hovered bit makes the callback fire once per entry, not at every move inside the
        // slot.
        if ((state & Hovered) == 0 && onHover)
            onHover();
        state |= Hovered;
        if (environment.selectContainer)
            environment.selectContainer(item->tag);
        state |= ContainerMarked;
    } else {
        state &= static_cast<uint8_t>(~Hovered);
        // Only a slot that set the container mark removes it. Without this test, a move outside
        // one slot would wipe the mark another slot had just set.
        if ((state & ContainerMarked) != 0 && environment.selectContainer)
            environment.selectContainer(-1);
        state &= static_cast<uint8_t>(~ContainerMarked);
    }
}
