// The action bar:
//   construction and teardown (buttons, placeholder, the hotkey store's listener)
//   placement along the screen's edge and the slots' layout
//   moving, resizing, using slots by click and by key, item drops
//   the slot menu and the target names
//   the slot tooltips
//   drawing: the bar, the hints, the slots with their cooldowns, the bar number
#include "panels/Actionbox.h"

#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "engine/UnixTime.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIMenu.h"
#include "gui/GUITheme.h"
#include "gui/HintArrow.h"
#include "gui/KGUI.h"
#include "panels/ActionboxHost.h"
#include "protocol/ActionRecord.h"
#include "protocol/Protocol.h"
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"
#include "settings/Options.h"
#include "stores/HotkeyStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/PlayerStore.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Position.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

using namespace ActionboxLayout;

constexpr int PreviousIconHorizontal = 5;
constexpr int NextIconHorizontal = 6;
constexpr int PreviousIconVertical = 8;
constexpr int NextIconVertical = 9;
constexpr int ExpandedIcon = 891;
constexpr int CollapsedIcon = 892;
constexpr int LockedIcon = 12660;
constexpr int UnlockedIcon = 12661;
constexpr int CursorMarkSprite = 5768;
constexpr int CheckedSprite = 13012;
constexpr int UncheckedSprite = 13013;

constexpr int HealSpell = 1418;
constexpr std::initializer_list<int> AttackSpells = {1431, 2422, 2423};
constexpr int HintHeal = 1;
constexpr int HintAttack = 2;
constexpr int HealHintLevelEnd = 5;
constexpr int HealHintHealthEnd = 150;
constexpr int AttackHintLevelEnd = 2;

constexpr uint32_t BarFrameFlags = 0x800;
constexpr uint32_t SlotFrameFlags = 0x1000;
constexpr uint32_t SlotFill = 0x32000000;
constexpr uint32_t PressedBorder = 0xffffffff;
constexpr uint32_t EmptyLabelColour = 0x80ffffff;
constexpr uint32_t ParamColour = 0x8000ffff;
constexpr uint32_t KeyLabelBack = 0x96000000;
constexpr uint32_t KeyLabelColour = 0xdcffffff;
constexpr uint32_t SecondsColour = 0xc8ffffff;
constexpr uint32_t PlateFill = 0x1e000000;
constexpr uint32_t HorizontalNumberColour = 0xffc8c8c8;
constexpr uint32_t VerticalNumberColour = 0xffa0a0a0;
// The top byte is left zero because DrawSlot adds the pulsing alpha there.
constexpr uint32_t HighlightRed = 0xa5ff;
constexpr int ResizeBand = 5;

// Menu rows.
constexpr int EditSlotItem = 1;
constexpr int SpellCursorItem = 2;
constexpr int ChangeHotkeyItem = 3;
// The name rows share this id; what a row does comes from its own callback, not from the number.
constexpr int TargetItem = 999;
constexpr int MenuWidth = 140;
constexpr int MenuRowHeight = 20;
constexpr int MenuBaseHeight = 6;

// The start is inside and the end is not, so two areas that touch do not both claim the same
// point.
bool Inside(float value, float from, float length) {
    return value >= from && value < from + length;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string Lowered(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Potions are recognised by their name, with a case-sensitive search, so a renamed item type can
// gain or lose the shared potion cooldown. An unknown item type counts as no potion.
bool IsPotion(const ActionSlot& slot) {
    if (slot.type != ActionSlot::ItemType || slot.id <= 0)
        return false;
    const ItemType* type = ItemTypes::GetInstance().Get(static_cast<unsigned>(slot.id));
    return type && (type->name.find("a health") != std::string::npos || type->name.find("a mana") != std::string::npos);
}

void DrawTextIn(KGraphics* graphics, const std::string& text, int x, int y, uint32_t colour, bool outline,
                KFont* font) {
    Color value = Color::FromValue(colour);
    graphics->DrawText(text, x, y, &value, outline, font);
}

// A null font stands for the default font, which is measured through its own helper.
int TextWidthIn(KWindow& window, KFont* font, const std::string& text) {
    return font ? font->TextWidth(text) : DefaultTextWidth(&window, text);
}

} // namespace

// Indexed by slot index, like SlotKeybinds, so both must keep the same order: index 12 is "1" and
// index 24 is "C+F1". The texts are fixed and do not follow a changed key binding; the tooltip
// shows the real bindings.
const std::array<const char*, SlotCount> Actionbox::KeyLabels = {
    "F1",   "F2",   "F3",   "F4",   "F5",   "F6",   "F7",   "F8",   "F9",   "F10",  "F11",  "F12",
    "1",    "2",    "3",    "4",    "5",    "6",    "7",    "8",    "9",    "0",    "M1",   "M2",
    "C+F1", "C+F2", "C+F3", "C+F4", "C+F5", "C+F6", "C+F7", "C+F8", "C+F9", "C+10", "C+11", "C+12",
    "S+F1", "S+F2", "S+F3", "S+F4", "S+F5", "S+F6", "S+F7", "S+F8", "S+F9", "S+10", "S+11", "S+12",
};

// The window must already have its GUI, since the pointer is dereferenced here. Nothing is laid
// out yet: the bar gets its rectangle, and the slots and buttons their places, once UpdateLayout
// runs.
Actionbox::Actionbox(ActionboxHost& host, KWindow& window, HotkeyStore& hotkeys, InterfaceHintStore& hints,
                     PlayerStore& player, Options& options)
    : host(host), window(window), gui(*window.GetGUI()), hotkeys(hotkeys), hints(hints), player(player),
      options(options) {
    for (int i = 0; i < SlotCount; ++i)
        slots[i].index = i;
    // Icon 0 leaves the button without one for now; PlaceButtons sets the icons of all four
    // buttons at each layout, because they depend on the side and on the store's state.
    auto makeButton = [this](int icon, std::function<void()> action) {
        auto* button = new GUIButton();
        if (icon)
            button->SetIcon(icon);
        button->onClick = [action = std::move(action)](int, int) { action(); };
        gui.AddControl(button, false);
        return button;
    };
    // The arrows go round: back from bar 1 leads to the last bar, and forward from the last bar
    // leads to 1.
    previousButton = makeButton(0, [this] {
        bar = bar == 1 ? Bars : bar - 1;
        Relayout();
    });
    nextButton = makeButton(0, [this] {
        bar = bar == Bars ? 1 : bar + 1;
        Relayout();
    });
    // Unlike the arrows, the expand and lock buttons only change the store and call no Relayout
    // themselves; the listener added below runs it when the store signals a change.
    expandButton = makeButton(CollapsedIcon, [this] { this->hotkeys.ToggleExpanded(); });
    lockButton = makeButton(LockedIcon, [this] { this->hotkeys.ToggleLocked(); });
    // Takes the bar's rectangle in UpdateLayout. It has to stay hidden from ControlAt: it covers
    // the whole bar, and the mouse handlers ignore any point where a control is found.
    placeholder = new GUIControl();
    placeholder->id = PlaceholderId;
    placeholder->SetFlag(GUIControlFlag::Hidden, true);
    gui.AddControl(placeholder, false);
    listener = hotkeys.changed.AddListener([this] { Relayout(); });
}

// The listener goes first, because it holds this object and a late signal would run Relayout,
// which touches the buttons removed below.
Actionbox::~Actionbox() {
    hotkeys.changed.Disconnect(listener);
    for (GUIControl* control : {static_cast<GUIControl*>(previousButton), static_cast<GUIControl*>(nextButton),
                                static_cast<GUIControl*>(expandButton), static_cast<GUIControl*>(lockButton),
                                placeholder})
        gui.RemoveControl(control, true);
    gui.RemoveTooltipAreas(TooltipOwner);
}

// Only stores the saved values, without checking them. They take effect at the next UpdateLayout,
// which may still change the side to one that fits the screen.
void Actionbox::SetPlacement(int savedSide, int savedSlotSize) {
    side = savedSide;
    slotSize = savedSlotSize;
}

// The order matters: the side is settled before the rectangle is placed, and the rectangle before
// Relayout, which measures the slots from the new width and height.
void Actionbox::UpdateLayout(int reserve) {
    Screen screen{window.GetWidth(), window.GetHeight(), host.LeftColumnWidth(), host.RightColumnWidth(), reserve};
    side = FitSide(side, screen.leftColumn);
    Rect rect = Place(side, slotSize, screen, Rect{x, y, width, height});
    x = rect.x;
    y = rect.y;
    width = rect.width;
    height = rect.height;
    placeholder->SetRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                         static_cast<int>(height));
    Relayout();
}

// A number out of range is moved to the nearest bar, so 0 shows bar 1.
void Actionbox::SetBar(int value) {
    bar = std::clamp(value, 1, Bars);
    Relayout();
}

// Copies the shown bar's entries into the slots and places slots and buttons again. It works from
// the current rectangle and does not move the bar, so it can run after any change of bar number or
// stored entry.
void Actionbox::Relayout() {
    bool horizontal = Horizontal();
    int length = static_cast<int>(horizontal ? width : height);
    int thickness = static_cast<int>(horizontal ? height : width);
    geometry = Measure(length, thickness, slotSize, hotkeys.IsExpanded());
    // Without entries for this bar the slots keep their former contents, but they are still placed
    // below.
    if (const HotkeyStore::Bar* entries = hotkeys.GetBar(bar)) {
        for (int i = 0; i < SlotCount; ++i) {
            const HotkeyEntry& entry = (*entries)[i];
            slots[i].id = entry.id;
            slots[i].type = entry.type;
            slots[i].param = entry.param;
            slots[i].useCursor = entry.useCursor;
        }
    }
    PlaceSlots(slots, geometry, horizontal, x, y, slotSize);
    PlaceButtons();
}

// Along a horizontal bar the two arrows sit one above the other, along an upright one side by
// side. In a bar 54 high the first arrow covers rows 10 to 21 and the second 35 to 46, and
// DrawBarNumber draws its plate behind both.
void Actionbox::PlaceButtons() {
    auto ix = static_cast<int>(x);
    auto iy = static_cast<int>(y);
    auto iw = static_cast<int>(width);
    auto ih = static_cast<int>(height);
    if (Horizontal()) {
        previousButton->SetRect(ix + geometry.buttonOffset, iy + 10, 14, 12);
        previousButton->SetIcon(PreviousIconHorizontal);
        nextButton->SetRect(ix + geometry.buttonOffset, iy + ih - 19, 14, 12);
        nextButton->SetIcon(NextIconHorizontal);
    } else {
        previousButton->SetRect(ix + geometry.crossOffset, iy + geometry.buttonOffset + 3, 12, 14);
        previousButton->SetIcon(PreviousIconVertical);
        nextButton->SetRect(ix + iw - geometry.crossOffset - 11, iy + geometry.buttonOffset + 3, 12, 14);
        nextButton->SetIcon(NextIconVertical);
    }
    expandButton->SetIcon(hotkeys.IsExpanded() ? ExpandedIcon : CollapsedIcon);
    expandButton->SetRect(ix + 4, iy + 4, 12, 12);
    lockButton->SetIcon(hotkeys.IsLocked() ? LockedIcon : UnlockedIcon);
    lockButton->SetRect(ix + 17, iy + 4, 12, 12);
}

// The right and bottom edges are outside, unlike ActionSlot::Contains, which includes both edges.
bool Actionbox::Contains(int px, int py) const {
    auto ix = static_cast<int>(x);
    auto iy = static_cast<int>(y);
    return px >= ix && px < ix + static_cast<int>(width) && py >= iy && py < iy + static_cast<int>(height);
}

// The grip is a band along the edge that faces away from the bar's side of the screen. For a top
// bar at y 0 and 60 high it is rows 55 to 59. A locked bar has no grip.
bool Actionbox::OnResizeGrip(int px, int py) const {
    if (hotkeys.IsLocked())
        return false;
    auto fx = static_cast<float>(px);
    auto fy = static_cast<float>(py);
    switch (side) {
    case Top: return Inside(fx, x, width) && Inside(fy, y + height - ResizeBand, ResizeBand);
    case Bottom: return Inside(fx, x, width) && Inside(fy, y, ResizeBand);
    case Right: return Inside(fx, x, ResizeBand) && Inside(fy, y, height);
    case Left: return Inside(fx, x + width - ResizeBand, ResizeBand) && Inside(fy, y, height);
    default: return false;
    }
}

// A press on one of the GUI's controls, such as the bar's own buttons, is left to that control.
void Actionbox::OnMouseDown(int px, int py) {
    pressedOnBar = false;
    if (!Contains(px, py) || gui.ControlAt(static_cast<float>(px), static_cast<float>(py)))
        return;
    // Set before the lock is checked, so the slots of a locked bar can still be used by click; the
    // lock only prevents moving and resizing.
    pressedOnBar = true;
    if (hotkeys.IsLocked())
        return;
    if (OnResizeGrip(px, py))
        resizing = true;
    else
        moving = true;
}

// The pointer is recorded even when nothing is dragged, because DrawSlot uses it to show the slot
// under a held button as pressed.
void Actionbox::OnMouseMove(int px, int py, bool held) {
    mouseHeld = held;
    lastMouseX = px;
    lastMouseY = py;
    int newSide = side;
    int newSize = slotSize;
    if (moving) {
        // With a left column the bar can only go to the top or bottom, otherwise only to the left
        // or right. The split is the middle of the area without the chat or right column: with a
        // window 800 high and a chat area of 200, a pointer at 300 or lower on the screen picks
        // the bottom.
        if (host.LeftColumnWidth() >= 1)
            newSide = py >= (window.GetHeight() - host.ChatAreaHeight()) / 2 ? Bottom : Top;
        else
            newSide = px >= (window.GetWidth() - host.RightColumnWidth()) / 2 ? Right : Left;
    } else if (resizing) {
        auto ix = static_cast<int>(x);
        auto iy = static_cast<int>(y);
        // The new size is the distance from the bar's fixed outer edge to the pointer. A bottom
        // bar at y 700 and 100 high, with the pointer at 720, becomes 80. The left side is the
        // default case.
        switch (side) {
        case Top: newSize = py - iy; break;
        case Bottom: newSize = iy + static_cast<int>(height) - py; break;
        case Right: newSize = ix + static_cast<int>(width) - px; break;
        default: newSize = px - ix; break;
        }
        newSize = std::clamp(newSize, LeastSize, MostSize);
    }
    // The host is asked for a new screen layout only when something changed, not at each mouse
    // movement. The bar's own rectangle stays as it was until UpdateLayout runs.
    if (newSide != side || newSize != slotSize) {
        side = newSide;
        slotSize = newSize;
        host.UpdateScreenLayout();
    }
}

void Actionbox::EndPress() {
    moving = false;
    resizing = false;
    menuOpen = false;
    pressedOnBar = false;
}

// The flags are copied first because EndPress clears them. A release while a slot menu is open
// only ends that state, and a release whose press began outside the bar uses no slot.
void Actionbox::OnMouseUp(int px, int py) {
    bool closesMenu = menuOpen;
    bool pressed = pressedOnBar;
    EndPress();
    if (closesMenu || !pressed)
        return;
    // The guard works in whole seconds: after an item drop at second 100, releases do nothing
    // until the clock reads 101. This keeps the release that dropped an item from also using it.
    if (!Contains(px, py) || UnixTimeSeconds() < dropGuardTime + 1 ||
        gui.ControlAt(static_cast<float>(px), static_cast<float>(py)))
        return;
    if (ActionSlot* slot = SlotAt(px, py))
        UseSlot(*slot);
}

// Actions are matched by address. Slots that are not visible are searched too, so a key works for
// a slot the collapsed bar does not show.
void Actionbox::UseSlotByKey(KeybindAction* action) {
    for (int i = 0; i < SlotCount; ++i)
        if (SlotKeybinds[i] == action) {
            UseSlot(slots[i]);
            return;
        }
}

// The common end of click and key use. Without a connection nothing is sent for spells and items.
// Types not listed, among them AttackNearestType, do nothing.
void Actionbox::UseSlot(const ActionSlot& slot) {
    if (slot.id <= 0)
        return;
    Protocol* protocol = host.GetProtocol();
    switch (slot.type) {
    case ActionSlot::SpellType:
        if (protocol)
            protocol->SendCastSpell(slot.id, slot.param, slot.useCursor ? 1 : 0);
        // Marking the use ends the attack hint, since ChooseHint asks the store for this mark.
        if (std::find(AttackSpells.begin(), AttackSpells.end(), slot.id) != AttackSpells.end())
            hints.MarkAttackSpellUsed();
        break;
    case ActionSlot::ItemType:
        if (protocol)
            protocol->SendUseThing(Position{0, 0, 0}, static_cast<uint32_t>(slot.id));
        break;
    case ActionSlot::LootAllType: host.LootAllBodies(); break;
    default: break;
    }
}

// Slot boxes include both edges, so where two visible boxes share an edge the one with the lower
// index is taken.
ActionSlot* Actionbox::SlotAt(int px, int py) {
    for (ActionSlot& slot : slots)
        if (slot.visible && slot.Contains(px, py))
            return &slot;
    return nullptr;
}

// Drawing and tooltips look up spells at each frame, so the flag keeps a missing record from
// sending a request every time. Callers must accept null, both before the records arrive and for a
// spell the host does not have.
const ActionRecord* Actionbox::FindAction(int id) {
    const ActionRecord* action = host.FindAction(id);
    if (!action && !actionListRequested) {
        if (Protocol* protocol = host.GetProtocol())
            protocol->SendActionWindowRequest(true);
        actionListRequested = true;
    }
    return action;
}

// The guard time is set before any check, so even a refused item or one dropped between slots
// keeps the following release from using a slot.
void Actionbox::AssignItem(int px, int py, uint32_t itemId) {
    dropGuardTime = UnixTimeSeconds();
    const ItemType* type = ItemTypes::GetInstance().Get(itemId);
    if (!type || type->name.empty()) {
        host.ShowServerLine(NotUsableText);
        return;
    }
    if (ActionSlot* slot = SlotAt(px, py))
        hotkeys.SetSlot(bar, slot->index, static_cast<int32_t>(itemId), ActionSlot::ItemType, "", false);
}

// Two time sources are passed because the global cooldown runs on Clock and the others on ticks.
// The clock is cut to 32 bits here and in DrawSlot alike, which keeps the two values comparable.
void Actionbox::SetCooldown(int32_t id, int seconds) {
    cooldowns.SetCooldown(id, seconds, KWindow::GetTicks(), static_cast<uint32_t>(Clock::Now()));
}

void Actionbox::SetGroupCooldown(int32_t id, int seconds) {
    cooldowns.SetGroupCooldown(id, seconds, KWindow::GetTicks());
}

// The lock is not asked: the menu also opens on a locked bar.
void Actionbox::OnRightClick(int px, int py) {
    if (ActionSlot* slot = UncoveredSlotAt(px, py))
        ShowMenu(*slot);
}

ActionSlot* Actionbox::UncoveredSlotAt(int px, int py) {
    if (!Contains(px, py) || gui.ControlAt(static_cast<float>(px), static_cast<float>(py)))
        return nullptr;
    return SlotAt(px, py);
}

// Builds the rows that fit the slot's content: the cursor row and the target names need an action
// record that allows them, while editing and the hotkey change are offered for empty slots too.
void Actionbox::ShowMenu(const ActionSlot& slot) {
    menuOpen = true;
    auto* menu = new GUIMenu();
    int menuHeight = MenuBaseHeight;
    SpriteStore* sprites = window.GetSpriteStore();
    auto icon = [sprites](int sprite) { return sprites ? sprites->GetTexture(static_cast<unsigned>(sprite)) : nullptr; };
    const ActionRecord* action = slot.type == ActionSlot::SpellType ? FindAction(slot.id) : nullptr;
    // The callbacks run later, when Relayout may have refilled the slots or another bar may be
    // shown, so they work from this copy and the bar number taken with it.
    ActionSlot copy = slot;
    int barShown = bar;
    // The rows change the slot only while it holds what they were offered for: what the action
    // editor saved there meanwhile stays.
    const HotkeyEntry offeredFor{copy.id, copy.type, copy.param, copy.useCursor};
    auto setSlot = [this, copy, barShown, offeredFor](const std::string& param, bool useCursor) {
        const HotkeyStore::Bar* entries = hotkeys.GetBar(barShown);
        if (!entries || (*entries)[static_cast<size_t>(copy.index)] != offeredFor)
            return;
        hotkeys.SetSlot(barShown, copy.index, copy.id, copy.type, param, useCursor);
        Relayout();
    };
    if (action && action->aimWithCursor) {
        // The row flips the cursor setting and keeps the target name; the name rows below do the
        // reverse.
        menu->AddItem(SpellCursorItem, "Use spell cursor", true, icon(copy.useCursor ? CheckedSprite : UncheckedSprite),
                      [setSlot, copy](int) { setSlot(copy.param, !copy.useCursor); });
        menuHeight += MenuRowHeight;
    }
    menu->AddItem(EditSlotItem, "Edit slot", true, nullptr, [this, barShown, copy](int) {
        host.SetEditedSlot(barShown, copy.index);
        if (Protocol* protocol = host.GetProtocol())
            protocol->SendActionWindowRequest(false);
    });
    menu->AddItem(ChangeHotkeyItem, "Change hotkey", true, nullptr,
                  [this, copy](int) { host.ChangeHotkey(SlotKeybinds[copy.index]); });
    // The height must grow with each row added. The two fixed rows give 6 + 40 = 46; a cursor row,
    // the blank row, a current target and two more names bring it to 146.
    menuHeight += 2 * MenuRowHeight;
    if (action && action->target) {
        menu->AddItem(0, "", true, nullptr, nullptr);
        menuHeight += MenuRowHeight;
        if (!copy.param.empty()) {
            // The current target is listed first and ticked, even if that player is no longer
            // near. It has no callback, and the loop below skips the name so that it does not
            // appear twice.
            menu->AddItem(TargetItem, copy.param, true, icon(CheckedSprite), nullptr);
            menuHeight += MenuRowHeight;
        }
        for (const std::string& name : CollectTargetNames()) {
            if (name == copy.param)
                continue;
            menu->AddItem(TargetItem, name, true, icon(UncheckedSprite),
                          [setSlot, name, copy](int) { setSlot(name, copy.useCursor); });
            menuHeight += MenuRowHeight;
        }
    }
    menu->SetRect(static_cast<int>(slot.x) + 16, static_cast<int>(slot.y) + 16, MenuWidth, menuHeight);
    gui.AddControl(menu, true);
}

// Gathers players on the map, then party members, leaving out the player's own name and repeats.
// Sorting ignores case, and names that differ only in case keep the order in which they were
// gathered.
std::vector<std::string> Actionbox::CollectTargetNames() {
    std::string own = host.PlayerName();
    std::vector<std::string> names;
    auto take = [&](const std::vector<std::string>& candidates) {
        for (const std::string& name : candidates)
            if (name != own && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    };
    take(host.PlayersOnMap());
    take(host.PartyMembers());
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return Lowered(a) < Lowered(b); });
    return names;
}

// The first line is the real key binding, left out when there is none. Looking up a spell here can
// send the request for the action list, through FindAction.
std::vector<std::string> Actionbox::SlotTooltip(const ActionSlot& slot) {
    std::vector<std::string> lines;
    std::string bindings = SlotKeybinds[slot.index]->BindingsText();
    if (!bindings.empty())
        lines.push_back(bindings);
    if (slot.id <= 0) {
        lines.emplace_back("Right click to set.");
        return lines;
    }
    switch (slot.type) {
    case ActionSlot::SpellType:
        if (const ActionRecord* action = FindAction(slot.id)) {
            lines.push_back(action->name);
            lines.push_back(action->manaCost == 0 ? "Variable mana" : std::to_string(action->manaCost) + " mana");
            if (!slot.param.empty()) {
                lines.emplace_back("");
                lines.push_back("Target: " + slot.param);
            }
            if (slot.useCursor)
                lines.emplace_back("Aim spell with cursor");
        } else {
            // Also shown while the action records have not arrived yet, since a missing record is
            // all that is known here.
            lines.emplace_back("This spell is not available on this character.");
        }
        break;
    case ActionSlot::ItemType:
        lines.push_back("Use " + ItemTypes::GetInstance().GetName(static_cast<unsigned>(slot.id)) + ".");
        break;
    case ActionSlot::LootAllType: lines.emplace_back("Loot all open bodies."); break;
    case ActionSlot::AttackNearestType: lines.emplace_back("Attack nearest monster."); break;
    default: break;
    }
    return lines;
}

bool Actionbox::HoldsId(std::initializer_list<int> ids) const {
    return std::any_of(slots.begin(), slots.end(), [&](const ActionSlot& slot) {
        return std::find(ids.begin(), ids.end(), slot.id) != ids.end();
    });
}

// Healing comes before attacking when both would apply. The heal hint needs a level below 5,
// health below 150 and the spell on the shown bar; the attack hint needs a level below 2, a target
// and no attack spell used so far.
int Actionbox::ChooseHint() const {
    if (!host.ShowsBeginnerHints())
        return 0;
    if (player.level < HealHintLevelEnd && player.health < HealHintHealthEnd && HoldsId({HealSpell}))
        return HintHeal;
    if (!hints.IsAttackSpellUsed() && player.level < AttackHintLevelEnd && host.HasAttackTarget() &&
        HoldsId(AttackSpells))
        return HintAttack;
    return 0;
}

void Actionbox::Draw() {
    KGraphics* graphics = window.GetGraphics();
    GUIStyle style = gui.root ? gui.root->GetStyle() : GUIStyle{};
    auto ix = static_cast<int>(x);
    auto iy = static_cast<int>(y);
    auto iw = static_cast<int>(width);
    auto ih = static_cast<int>(height);
    // Only a frame: whatever lies under the bar shows between its slots.
    if (gui.theme)
        gui.theme->DrawFrame(graphics, ix, iy, iw, ih, style.lightColor, style.darkColor, 0, BarFrameFlags, 0);
    // Slot content is kept inside the frame; a rising cooldown bar can be taller than its slot and
    // would otherwise run over the edge.
    graphics->SetClip(x + 2, y + 2, x + width - 2, y + height - 2);
    int hint = ChooseHint();
    // The hover areas are rebuilt at each frame, so a slot that was hidden, moved or changed
    // leaves no old text behind.
    gui.RemoveTooltipAreas(TooltipOwner);
    for (const ActionSlot& slot : slots) {
        if (!slot.visible)
            continue;
        bool isAttack = std::find(AttackSpells.begin(), AttackSpells.end(), slot.id) != AttackSpells.end();
        DrawSlot(slot, (hint == HintHeal && slot.id == HealSpell) || (hint == HintAttack && isAttack));
        std::vector<std::string> lines = SlotTooltip(slot);
        gui.SetTooltipArea(TooltipOwner, slot.index, slot.x, slot.y, ActionSlot::Size, ActionSlot::Size,
                           std::list<std::string>(lines.begin(), lines.end()));
    }
    // The clip must end before the hint arrow, which is anchored at the bar's edge and would be
    // cut off.
    graphics->ResetClip();
    if (hint) {
        std::string text = hint == HintHeal ? "Cast spell to heal" : "Cast spell to attack";
        int firstY = static_cast<int>(slots[0].y);
        if (Horizontal())
            DrawHintArrow(&window, text, ix + geometry.buttonOffset, iy + 9, HintArrowSprite::LeftOfPoint, 0);
        else if (side == Left)
            DrawHintArrow(&window, text, ix + iw, firstY, HintArrowSprite::RightOfPoint, 0);
        else
            DrawHintArrow(&window, text, ix, firstY, HintArrowSprite::LeftOfPoint, 0);
    }
    DrawBarNumber();
    Protocol* protocol = host.GetProtocol();
    // Without a connection the latency is passed as -1 and not marked as bad.
    latency.ShowOnBar(protocol ? protocol->GetLatency() : -1, protocol && !protocol->IsLatencyGood(),
                      options.GetLatencyIndicator(), ix, iy, iw, ih, Horizontal());
}

void Actionbox::DrawBarNumber() {
    KGraphics* graphics = window.GetGraphics();
    GUIStyle style = gui.root ? gui.root->GetStyle() : GUIStyle{};
    auto ix = static_cast<int>(x);
    auto iy = static_cast<int>(y);
    auto iw = static_cast<int>(width);
    auto ih = static_cast<int>(height);
    std::string number = std::to_string(bar);
    int textWidth = TextWidthIn(window, SmallFont, number);
    if (Horizontal()) {
        int px = ix + geometry.buttonOffset;
        if (gui.theme)
            gui.theme->DrawFrame(graphics, px, iy + 9, 16, ih - 18, style.lightColor, style.darkColor, PlateFill,
                                 SlotFrameFlags, 0);
        if (slotSize > 60) {
            // A single digit is shifted by half its width towards the middle of the plate; a
            // longer number needs the room and starts at the left.
            int d = number.size() == 1 ? textWidth / 2 : 0;
            DrawTextIn(graphics, number, px + 1 + d, iy + ih / 2 - 7, HorizontalNumberColour, false, SmallFont);
        }
    } else {
        // The plate is 16 high and starts 20 before the first slot, which leaves a gap of 4. An
        // upright bar shows the number only above slot size 80, a horizontal one already above 60.
        int py = iy + geometry.slotStart - 20;
        if (gui.theme)
            gui.theme->DrawFrame(graphics, ix + 9, py, iw - 18, 16, style.lightColor, style.darkColor, PlateFill,
                                 SlotFrameFlags, 0);
        if (slotSize > 80)
            DrawTextIn(graphics, number, ix + iw / 2 - textWidth / 2 + 1, py, VerticalNumberColour, false,
                       SmallFont);
    }
}

// Later parts lie over earlier ones: frame, highlight, icon, cooldown shades, seconds, then key
// label, cursor mark and target name, which therefore stay readable during a cooldown.
void Actionbox::DrawSlot(const ActionSlot& slot, bool highlight) {
    KGraphics* graphics = window.GetGraphics();
    SpriteStore* sprites = window.GetSpriteStore();
    GUIStyle style = gui.root ? gui.root->GetStyle() : GUIStyle{};
    auto sx = static_cast<int>(slot.x);
    auto sy = static_cast<int>(slot.y);
    // While the bar is being resized no slot looks pressed, although the button is held.
    bool pressed = mouseHeld && !resizing && slot.Contains(lastMouseX, lastMouseY);
    // In the order the plate and the item cells give them: the slot flag makes the box sunken.
    uint32_t light = pressed ? PressedBorder : style.lightColor;
    uint32_t dark = pressed ? PressedBorder : style.darkColor;
    if (gui.theme)
        gui.theme->DrawFrame(graphics, sx, sy, ActionSlot::Size, ActionSlot::Size, light, dark, SlotFill,
                             SlotFrameFlags, 0);
    if (highlight) {
        // The pulse repeats about every 1.5 seconds. The lower half of the wave is negative and is
        // held at alpha 50, so the border fades but does not vanish. The unsigned cast keeps the
        // tick from turning negative.
        double wave = std::sin(static_cast<uint32_t>(KWindow::GetTicks()) / 240.0 + 1) * 255;
        uint32_t alpha = static_cast<uint32_t>(std::clamp(static_cast<int>(wave), 50, 255));
        // Alpha 255 gives 0xff00a5ff and alpha 50 gives 0x3200a5ff.
        uint32_t colour = alpha * 0x1000000u + HighlightRed;
        graphics->DrawBevelBox(sx - 1, sy - 1, ActionSlot::Size + 2, ActionSlot::Size + 2, colour, colour, colour);
    }
    std::string label = KeyLabels[slot.index];
    // An empty slot shows only its key name, centred, and has no cooldown to work out.
    if (slot.id <= 0) {
        DrawTextIn(graphics, label, sx - DefaultTextWidth(&window, label) / 2 + 16, sy + 9, EmptyLabelColour, false,
                   nullptr);
        return;
    }
    CooldownMoment moment;
    moment.ticks = KWindow::GetTicks();
    moment.clockNow = static_cast<uint32_t>(Clock::Now());
    moment.animations = options.GetCooldownAnimations();
    moment.potion = IsPotion(slot);
    if (slot.type == ActionSlot::SpellType) {
        const ActionRecord* action = FindAction(slot.id);
        // A spell without a record counts as affordable, so its icon is not dimmed while the cost
        // is unknown.
        moment.affordable = !action || player.mana >= action->manaCost;
    }
    CooldownLook look = LookOf(slot, cooldowns, moment);
    // A missing sprite skips only the icon; the cooldown and the labels are still drawn.
    if (Texture* texture = sprites ? sprites->GetTexture(static_cast<unsigned>(slot.id)) : nullptr) {
        if (slot.type == ActionSlot::SpellType) {
            graphics->SetColor(look.iconColour);
            graphics->DrawSprite(texture, sx + 1, sy + 1, 32, 32);
            // The colour stays set in the graphics object, so it is put back to plain or later
            // sprites would be tinted too.
            graphics->SetColor(CooldownLook::Plain);
        } else {
            graphics->DrawSprite(texture, sx + 1, sy + 1);
        }
    }
    if (look.groupShade > 0)
        graphics->FillRect(CooldownLook::GroupShadeColour, sx + 1, sy, 32, look.groupShade);
    // The bar's lower end is fixed 33 below the slot's top and its upper end moves: a height of 16
    // covers rows 17 to 32.
    if (look.riseBar > 0)
        graphics->FillRect(look.riseColour, sx + 1, sy - look.riseBar + 33, 32, look.riseBar);
    if (look.secondsLeft >= 0) {
        std::string seconds = std::to_string(look.secondsLeft);
        DrawTextIn(graphics, seconds, sx - DefaultTextWidth(&window, seconds) / 2 + 16, sy + 9, SecondsColour, true,
                   nullptr);
    }
    DrawKeyLabel(label, sx, sy);
    if (slot.useCursor)
        if (Texture* mark = sprites ? sprites->GetTexture(CursorMarkSprite) : nullptr)
            graphics->DrawSprite(mark, sx + 2, sy + 16);
    // Only the first four bytes of the target name fit in the box; the tooltip gives the full
    // name.
    if (!slot.param.empty())
        DrawTextIn(graphics, slot.param.substr(0, 4), sx + 3, sy + 20, ParamColour, false, nullptr);
}

void Actionbox::DrawKeyLabel(const std::string& text, int sx, int sy) {
    KGraphics* graphics = window.GetGraphics();
    // The label is aligned to the right: its backing ends at sx + 32 for any text width. A text 10
    // wide gets a backing from sx + 20, with the text starting one pixel further in.
    int w = TextWidthIn(window, LabelFont, text);
    graphics->FillRect(KeyLabelBack, sx - w + 30, sy + 25, w + 2, 7);
    DrawTextIn(graphics, text, sx - w + 31, sy + 24, KeyLabelColour, false, LabelFont);
}
