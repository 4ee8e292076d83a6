// The "Select Action" window: its lists (general actions, support and offensive spells), building
// the window, the per-frame details, selecting the edited slot's action and saving the choice.
#include "dialogs/items_economy/ActionWindow.h"

#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "stores/HotkeyStore.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <algorithm>
#include <array>

namespace {

constexpr int Width = 402;
constexpr int Height = 435;
constexpr int RowHeight = 50;
// The spell box starts at 275 and ends at 275 + 63 = 338, above the target row at 345. On the
// general tab that row is hidden, so the box may reach 275 + 93 = 368. DrawDetails switches
// between the two heights.
constexpr int SpellDescriptionHeight = 63;
constexpr int GeneralDescriptionHeight = 93;
constexpr uint32_t TabStripFill = 0x32000000;
constexpr uint32_t TextColor = 0xffc8c8c8;
constexpr const char* ChooseText = "Choose an action to see its description.";

struct TabInfo {
    int id;
    const char* title;
    ActionWindow::Tab tab;
};
// The order must match the Tab enum, because ActivateTab uses a Tab value as the index into this
// array.
constexpr std::array<TabInfo, 3> Tabs{{
    {ActionWindow::GeneralTabId, "General Actions", ActionWindow::GeneralTab},
    {ActionWindow::SupportTabId, "Support Spells", ActionWindow::SupportTab},
    {ActionWindow::OffensiveTabId, "Offensive Spells", ActionWindow::OffensiveTab},
}};

// A cost of 0 stands for a spell without a fixed cost; 20 gives "20 mana".
std::string ManaText(int cost) {
    return cost == 0 ? "Variable mana" : std::to_string(cost) + " mana";
}

// Anything below 1 counts as instant. A premium spell with a cooldown of 2 reads "2 seconds
// (Premium)".
std::string CooldownText(const ActionRecord& spell) {
    std::string text = spell.cooldown < 1 ? "Instant" : std::to_string(spell.cooldown) + " seconds";
    return spell.premium ? text + " (Premium)" : text;
}

// Gives the position in the list, which is also the row in the window, or -1 when the id is not
// there.
int IndexOf(const std::vector<ActionRecord>& spells, int id) {
    auto found = std::find_if(spells.begin(), spells.end(),
                              [id](const ActionRecord& spell) { return spell.id == id; });
    return found == spells.end() ? -1 : static_cast<int>(found - spells.begin());
}

} // namespace

ActionWindow::ActionWindow(KWindow& window, HotkeyStore& hotkeys) : window(window), hotkeys(hotkeys) {
    // The id 0 of "Empty" is the one Refresh takes for an empty slot, so saving this row clears
    // the slot.
    generalActions.push_back(
        {0, SpellEntryType, "Empty",
         "Make this hotkey empty and inactive.\n\nDrop usable items into this list or an empty slot."});
    generalActions.push_back({HotkeyStore::ServerSpecialActionId, HotkeyStore::SpecialActionType,
                              "Quick Loot", "Loot all opened bodies at once."});
}

// The window's handlers hold their own shared copy of the flag, so it outlives this object. They
// test it before touching this, which makes clearing it here enough to silence them.
ActionWindow::~ActionWindow() {
    *alive = false;
}

void ActionWindow::Close() {
    CloseWindow();
}

void ActionWindow::CloseWindow() {
    KGUI& gui = *window.GetGUI();
    // Without this check, closing an already closed window would still move the keyboard focus to
    // the chat line.
    if (!gui.FindWindow(WindowId))
        return;
    CloseDialogToChat(gui, WindowId);
    // Undoes the default button that OpenWindow set, so that it does not stay on a button whose
    // window is gone.
    gui.ReleaseDefaultButton(SaveId);
}

bool ActionWindow::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

// Empties only the spell lists; the general actions, including added items, stay. Rows already
// shown change with the next FillList.
void ActionWindow::ClearActions() {
    supportSpells.clear();
    offensiveSpells.clear();
}

void ActionWindow::AddAction(const ActionRecord& action) {
    // The reference picks the list once, so the limit below applies to each list separately: a
    // full support list does not stop offensive spells.
    std::vector<ActionRecord>& list = action.offensive ? offensiveSpells : supportSpells;
    if (list.size() >= MaxActions)
        return;
    // After the last spell that costs no more, so that equal costs keep their order of arrival.
    auto place = std::upper_bound(list.begin(), list.end(), action.manaCost,
                                  [](int cost, const ActionRecord& kept) { return cost < kept.manaCost; });
    // With kept costs 20, 50 and 80, a new spell of cost 50 goes to index 2, behind the older 50
    // and before the 80.
    list.insert(place, action);
}

// The pointer leads into one of the vectors, so it holds only until the next AddAction or
// ClearActions.
const ActionRecord* ActionWindow::FindAction(int id) const {
    for (const std::vector<ActionRecord>* list : {&supportSpells, &offensiveSpells})
        for (const ActionRecord& action : *list)
            if (action.id == id)
                return &action;
    return nullptr;
}

void ActionWindow::OnItemDropped(uint32_t itemId) {
    const ItemType* type = ItemTypes::GetInstance().Get(itemId);
    if (!type || type->name.empty()) {
        if (showServerLine)
            showServerLine(NotUsableText);
        return;
    }
    // A full list drops the item without a message, unlike an unusable one, which is reported
    // through showServerLine when that is set.
    if (generalActions.size() >= MaxGeneralActions)
        return;
    generalActions.push_back({static_cast<int32_t>(itemId), ItemEntryType, "Use " + type->name,
                              "Choose this to use " + type->name + " when triggering this hotkey."});
    // Lists whichever tab is current, so the new row shows at once on the general tab; with the
    // window closed this does nothing.
    FillList();
}

void ActionWindow::SetEditedSlot(int bar, int slot) {
    editedBar = bar;
    editedSlot = slot;
}

void ActionWindow::OpenWindow() {
    KGUI& gui = *window.GetGUI();
    // Controls are built only when no window is staying. For an open one just the rows and the
    // selection at the end are renewed.
    if (!gui.FindStayingWindow(WindowId)) {
        tab = GeneralTab;
        auto* dialog = new GUIDialog;
        dialog->id = WindowId;
        // The offsets are half the size, 402 / 2 = 201 and 435 / 2 = 217 rounded down, which
        // centres the window.
        dialog->SetRect(window.GetWidth() / 2 - 201, window.GetHeight() / 2 - 217, Width, Height);
        dialog->SetTitle("Select Action");
        gui.AddControl(dialog, true);
        // The flag is captured by value as a shared pointer: the dialog may be drawn once more
        // after this object has gone.
        dialog->onAfterDraw = [this, lives = alive] {
            if (*lives)
                DrawDetails();
        };
        // Controls placed with SetRect need screen positions, so the dialog's corner is added to
        // each; the AddDialog helpers below take offsets from the dialog instead.
        const int dx = dialog->x, dy = dialog->y;

        auto* tabs = new GUITabgroup;
        tabs->id = TabsId;
        tabs->SetRect(dx + 20, dy + 38, 362, 20);
        tabs->SetTabSize(120);
        dialog->AddChild(tabs, true);
        tabs->fillColor = TabStripFill;
        for (const TabInfo& info : Tabs) {
            auto* page = new GUITab;
            page->id = info.id;
            page->title = info.title;
            tabs->AddTab(page);
            page->fillColor = 0;
            page->onLeftPress = [this, shown = info.tab, lives = alive] {
                if (*lives)
                    SelectTab(shown);
            };
        }
        tabs->SetActiveTab(tabs->GetTabs().front());

        auto* list = new GUISelect;
        list->id = ListId;
        list->SetRect(dx + 20, dy + 65, 362, 202);
        list->rowHeight = RowHeight;
        list->AddFlags(GUIControlFlag::LargeIcons);
        dialog->AddChild(list, true);

        // The bar may be missing and the slot out of range. The entry is then null, and the window
        // opens with an empty target and the cursor box unchecked.
        const HotkeyStore::Bar* bar = hotkeys.GetBar(editedBar);
        const HotkeyEntry* entry = bar && editedSlot >= 0 && editedSlot < HotkeyStore::SlotsPerBar
                                       ? &(*bar)[static_cast<size_t>(editedSlot)]
                                       : nullptr;
        GUITextbox* target = AddDialogTextbox(*dialog, TargetId, 70, 345, 182, 25);
        if (entry)
            target->SetText(entry->param);

        cursorBox = new GUICheckbox;
        cursorBox->label = "Aim with cursor";
        cursorBox->SetRect(dx + 262, dy + 349, 32, 16);
        cursorBox->checked = entry && entry->useCursor;
        dialog->AddChild(cursorBox, true);
        // Gone with its window; a window built while this one's deletion waited keeps its own.
        ForgetOnDestroy(*cursorBox, alive, cursorBox, [this] { cursorBox = nullptr; });

        GUITextbox* description =
            AddDialogTextbox(*dialog, DescriptionId, 20, 275, 362, SpellDescriptionHeight);
        description->AddFlags(GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
        description->textColor = TextColor;
        description->SetText(ChooseText);

        AddDialogLine(*dialog, 7, 390, 388);
        AddDialogButton(*dialog, "Save", SaveId, 93, 400, 95, 25)->onClick = [this, lives = alive](int, int) {
            if (*lives)
                Save();
        };
        AddDialogButton(*dialog, "Cancel", CancelId, 214, 400, 95, 25)->onClick = [this, lives = alive](int,
                                                                                                        int) {
            if (*lives)
                CloseWindow();
        };
        // Paired with ReleaseDefaultButton in CloseWindow.
        gui.defaultButtonId = SaveId;
    }
    // The rows are needed before Refresh, because Refresh returns early for an empty slot and
    // would leave a new window's list blank.
    FillList();
    Refresh();
}

void ActionWindow::SelectTab(Tab shown) {
    // Must come before FillList, which reads the tab through TabSpells to choose its source.
    tab = shown;
    FillList();
}

void ActionWindow::ActivateTab(Tab shown) {
    auto* tabs = dynamic_cast<GUITabgroup*>(window.GetGUI()->FindIn(WindowId, TabsId));
    if (!tabs)
        return;
    // Pages are matched by control id, so the result does not depend on the order in which the tab
    // group keeps them.
    for (GUITab* page : tabs->GetTabs())
        if (page->id == Tabs[static_cast<size_t>(shown)].id)
            tabs->SetActiveTab(page);
}

const std::vector<ActionRecord>* ActionWindow::TabSpells() const {
    switch (tab) {
    case SupportTab:
        return &supportSpells;
    case OffensiveTab:
        return &offensiveSpells;
    default:
        return nullptr;
    }
}

GUISelect* ActionWindow::FindList() const {
    return dynamic_cast<GUISelect*>(window.GetGUI()->FindIn(WindowId, ListId));
}

// Rows are added in the order of the source vector, one per element. Refresh, DrawDetails and Save
// rely on this: they use a row number directly as an index into that vector. Sorting or filtering
// the rows here would make them pick the wrong action.
void ActionWindow::FillList() {
    GUISelect* list = FindList();
    if (!list)
        return;
    list->Clear();
    if (const std::vector<ActionRecord>* spells = TabSpells()) {
        for (const ActionRecord& spell : *spells)
            list->AddItem(spell.name, ManaText(spell.manaCost), spell.id, CooldownText(spell),
                          "magic level " + std::to_string(spell.magicLevel), nullptr, nullptr);
        return;
    }
    for (const GeneralAction& action : generalActions)
        list->AddItem(action.name, "Action Key", action.id, "", "", nullptr, nullptr);
}

void ActionWindow::RefreshList() {
    FillList();
}

void ActionWindow::Refresh() {
    const HotkeyStore::Bar* bar = hotkeys.GetBar(editedBar);
    if (!bar || editedSlot < 0 || editedSlot >= HotkeyStore::SlotsPerBar)
        return;
    const HotkeyEntry entry = (*bar)[static_cast<size_t>(editedSlot)];
    // Id 0 marks an empty slot, for which there is nothing to select.
    if (entry.id == 0)
        return;
    int row = -1;
    // Every type other than a spell is looked up among the general actions, by id alone.
    if (entry.type != SpellEntryType) {
        auto general = [&] {
            auto found = std::find_if(generalActions.begin(), generalActions.end(),
                                      [&](const GeneralAction& action) { return action.id == entry.id; });
            return found == generalActions.end() ? -1 : static_cast<int>(found - generalActions.begin());
        };
        row = general();
        // An item saved in the slot may have no row yet. OnItemDropped tries to add one, and the
        // second search finds it; the row stays -1 when the type is unknown or the list is full,
        // and the method ends below.
        if (row < 0) {
            OnItemDropped(static_cast<uint32_t>(entry.id));
            row = general();
        }
        tab = GeneralTab;
    } else if (int support = IndexOf(supportSpells, entry.id); support >= 0) {
        // Support spells are tried before offensive ones, the same order as in FindAction.
        row = support;
        tab = SupportTab;
    } else if (int offensive = IndexOf(offensiveSpells, entry.id); offensive >= 0) {
        row = offensive;
        tab = OffensiveTab;
    }
    if (row < 0)
        return;
    // The list must hold the rows of the new tab before one is selected, since filling clears it.
    // Scrolling comes last because it goes by the selection.
    FillList();
    if (GUISelect* list = FindList()) {
        list->selected = row;
        list->ScrollToSelected();
    }
    ActivateTab(tab);
}

// Runs after each draw of the dialog and brings the controls in line with the current tab and row,
// so no other method has to update them when the selection changes. If one of the controls is
// missing, the whole step is left out.
void ActionWindow::DrawDetails() {
    GUIControl* dialog = window.GetGUI()->FindWindow(WindowId);
    GUISelect* list = FindList();
    auto* target = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, TargetId));
    auto* description = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, DescriptionId));
    if (!dialog || !list || !target || !description)
        return;
    DrawDialogPanel(window, *dialog, 10, 30, 85);
    // The selection may be negative or past the end, hence the range checks before each use as an
    // index.
    const int n = list->selected;
    std::string text;
    bool aims = false;
    const std::vector<ActionRecord>* spells = TabSpells();
    if (spells) {
        list->AddFlags(GUIControlFlag::LargeIcons);
        if (n >= 0 && n < static_cast<int>(spells->size())) {
            const ActionRecord& spell = (*spells)[static_cast<size_t>(n)];
            text = spell.description.empty() ? "No information about this spell." : spell.description + "\n";
            aims = spell.aimWithCursor;
        } else {
            text = "No information about this spell.";
        }
    } else {
        list->ClearFlags(GUIControlFlag::LargeIcons);
        text = n >= 0 && n < static_cast<int>(generalActions.size())
                   ? generalActions[static_cast<size_t>(n)].description
                   : "No information about this action.";
    }
    // The target row belongs to spells only, and the cursor box is shown only for a chosen spell
    // that may be aimed.
    target->SetFlag(GUIControlFlag::Hidden, !spells);
    if (cursorBox)
        cursorBox->SetFlag(GUIControlFlag::Hidden, !aims);
    const int height = spells ? SpellDescriptionHeight : GeneralDescriptionHeight;
    // The box is laid out again only when its size differs, for example on going from a spell tab
    // (63) to the general one (93), not on every frame.
    if (description->requestedHeight != height || description->requestedWidth != dialog->width - 40)
        description->SetRect(dialog->x + 20, dialog->y + 275, dialog->width - 40, height);
    // Setting the same text again would scroll the box back to its start every frame.
    if (description->GetText() != text)
        description->SetText(text);
    if (spells)
        DrawOutlinedText(window.GetGraphics(), "Target:", dialog->x + 20, dialog->y + dialog->height - 85,
                         TextColor);
}

// Writes the chosen row into the edited slot. The controls are read first, because closing the
// window takes them away.
void ActionWindow::Save() {
    GUISelect* list = FindList();
    auto* target = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, TargetId));
    // A missing list counts as no selection, and -1 fails both range checks below.
    const int n = list ? list->selected : -1;
    const std::string targetText = target ? target->GetText() : std::string();
    if (const std::vector<ActionRecord>* spells = TabSpells()) {
        if (n >= 0 && n < static_cast<int>(spells->size())) {
            const ActionRecord& spell = (*spells)[static_cast<size_t>(n)];
            // The box shows only for a spell that may be aimed.
            const bool aim = spell.aimWithCursor && cursorBox && cursorBox->checked;
            hotkeys.SetSlot(editedBar, editedSlot, spell.id, SpellEntryType, targetText, aim);
        }
    } else if (n >= 0 && n < static_cast<int>(generalActions.size())) {
        const GeneralAction& action = generalActions[static_cast<size_t>(n)];
        hotkeys.SetSlot(editedBar, editedSlot, action.id, action.type, targetText, false);
    }
    // Closes even when no row was chosen; the slot then keeps its earlier entry.
    CloseWindow();
}
