// The "House Management" window:
//   SetHouse, OpenWindow, Close, Draw     the server's house and the window
//   ShowTab, UpdateControls               the four tabs' controls
//   RefreshList, UpdateCheckboxes         the people of the first two tabs
//   AddPerson, RemoveSelectedPerson, SetSubOwner, SetPermissionBit   local edits
//   Save, Abandon, Transfer, Buy          the requests
#include "dialogs/library_social/HouseWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUIGrid.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <algorithm>
#include <optional>

namespace {

// Positions in OpenWindow are offsets from the dialog's corner, while Draw works from its width
// and height. With a height of 418, the outer panel spans 30 to 363 and the inner one 105 to 353.
// The lowest checkbox ends at 342 and the line above the bottom buttons lies at 373, so a change
// of size has to keep all of these apart.
constexpr int Width = 498;
constexpr int Height = 418;
// Four tabs of 114 take 456 of the strip's 458 pixels.
constexpr int TabSize = 114;
constexpr uint32_t TabStripFill = 0x32000000;
constexpr uint32_t LabelColour = 0xffc8c8c8;
constexpr uint32_t NoteColour = 0xffb4b4b4;
constexpr uint32_t CellColour = 0x783c3c3c;
constexpr uint32_t HoveredCellColour = 0xb4b4b4b4;
constexpr uint32_t SelectedCellColour = 0xc864c8ff;
constexpr int GoldIcon = 14328;

// Indexed in step with the bits in OpenWindow and UpdateCheckboxes: can't enter, door, edit
// permissions. Reordering one of the three without the others would tie a box to the wrong bit.
constexpr int PermissionBoxes[] = {HouseWindow::CantEnterId, HouseWindow::DoorId,
                                   HouseWindow::EditPermissionsId};

// The price is held as text and 0 is its fallback. The grid and Draw both format it here, so that
// a decoration shows the same price in both places.
std::string FormattedPrice(const HouseDecoration& decoration) {
    return FormatThousands(ParseIntOr(decoration.second, 0));
}

// Gives the first entry of that name, or nullptr. The pointer leads into the vector, so it must
// not be kept across an insertion, a removal or a new SetHouse.
template <typename Entry> Entry* FindByName(std::vector<Entry>& entries, const std::string& name) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&name](const Entry& entry) { return entry.name == name; });
    return found != entries.end() ? &*found : nullptr;
}

} // namespace

HouseWindow::HouseWindow(KWindow& window, Requests requests)
    : window(window), requests(std::move(requests)) {}

// The flag shared with the dialog's destruction handler is cleared first, since that handler would
// write to this object's fields. Close dereferences the interface, so it runs only while there is
// one.
HouseWindow::~HouseWindow() {
    *alive = false;
    if (window.GetGUI())
        Close();
}

// Replaces the local copy whole, so edits not yet saved are gone. Nothing is redrawn from here: an
// open window needs UpdateControls afterwards, and OpenWindow reads the role and flags, so the
// house must be set before it.
void HouseWindow::SetHouse(const HouseManagement& value) {
    house = value;
}

bool HouseWindow::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

// Sends nothing and leaves the house as it stands, local edits included, until the next SetHouse.
// The default button is released even when the window is already gone.
void HouseWindow::Close() {
    KGUI* gui = window.GetGUI();
    gui->ReleaseDefaultButton(SaveId);
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}

// Builds the controls of all four tabs at once over the same area of the dialog; the Hidden flag
// then decides which are seen. Without a new dialog it returns before touching the tab or the
// stored pointers.
void HouseWindow::OpenWindow() {
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "House Management");
    if (!dialog)
        return;
    // Has to agree with the tab made active below and with the groups hidden at the end.
    tab = InviteTab;
    dialog->onAfterDraw = [this] { Draw(); };
    // Drops the pointers into an earlier dialog before the new ones are stored one by one.
    built = {};
    built.dialog = dialog;
    // A window built while this one's deletion waited keeps its controls.
    ForgetOnDestroy(*dialog, alive, built.dialog, [this] { built = {}; });

    auto* tabs = new GUITabgroup;
    tabs->id = TabsId;
    tabs->SetRect(dialog->x + 20, dialog->y + 75, 458, 20);
    tabs->SetTabSize(TabSize);
    dialog->AddChild(tabs, true);
    // Attaching hands the theme's colours down: the window's own come after.
    tabs->fillColor = TabStripFill;
    AddTab(*tabs, InviteTabId, "Invite List", InviteTab);
    AddTab(*tabs, PermissionsTabId, "Tile Permissions", PermissionsTab);
    AddTab(*tabs, OwnershipTabId, "Ownership", OwnershipTab);
    AddTab(*tabs, 0, "Decoration", DecorationTab);
    tabs->SetActiveTab(tabs->GetTabs().front());

    built.name = AddDialogTextbox(*dialog, NameId, 30, 115, 358, 25);
    GUIButton* add = AddDialogButton(*dialog, "Add", AddId, 393, 115, 75, 25);
    add->onClick = [this](int, int) { AddPerson(); };
    auto* people = new GUISelect;
    people->id = PeopleId;
    people->SetRect(dialog->x + 30, dialog->y + 150, 438, 62);
    // Another row is another person, so the boxes must take over that person's rights.
    people->onLeftPress = [this] { UpdateCheckboxes(); };
    dialog->AddChild(people, true);
    built.people = people;
    GUIButton* remove = AddDialogButton(*dialog, "Remove selected person", RemoveId, 30, 222, 438, 25);
    remove->onClick = [this](int, int) { RemoveSelectedPerson(); };
    // These four serve both the invite and the permissions tab; the list is refilled from
    // whichever is shown.
    built.peopleControls = {built.name, add, people, remove};
    GUICheckbox* subOwner = AddCheckbox(*dialog, SubOwnerId, "Sub owner", 257);
    // The role is read only while building; UpdateControls changes visibility but not this flag.
    // The same holds for the permission boxes below.
    subOwner->SetFlag(GUIControlFlag::Disabled, house.role < MayGrantSubOwner);
    subOwner->onLeftPress = [this, subOwner] { SetSubOwner(subOwner->checked); };
    built.subOwner = subOwner;
    const std::pair<int, const char*> bits[] = {{CantEnter, "Can't enter"},
                                                {OpenDoor, "Can open / close door"},
                                                {EditPermissions, "Can edit tile's permissions"}};
    for (size_t i = 0; i < std::size(bits); ++i) {
        auto [bit, label] = bits[i];
        // The boxes stand at 257, 287 and 317. The first shares its place with "Sub owner", which
        // belongs to another tab.
        GUICheckbox* box = AddCheckbox(*dialog, PermissionBoxes[i], label, 257 + 30 * static_cast<int>(i));
        // A right missing from the house's flags cannot be changed for others: with only the door
        // bit set, the other two boxes are disabled.
        box->SetFlag(GUIControlFlag::Disabled, (house.flags & bit) == 0);
        // The bit is copied by name because a lambda could not capture a structured binding
        // directly before C++20.
        box->onLeftPress = [this, box, bit = bit] { SetPermissionBit(bit, box->checked); };
        built.permissionBoxes[i] = box;
    }

    GUICheckbox* abandonCheck =
        AddCheckbox(*dialog, AbandonCheckId, "I want to abandon this house - this can not be undone!", 115);
    GUIButton* abandon = AddDialogButton(*dialog, "Abandon", AbandonId, 30, 150, 438, 25);
    // Starts disabled, matching the unticked box. Ticking the box enables it and unticking
    // disables it again, which makes abandoning a two-step action.
    abandon->AddFlags(GUIControlFlag::Disabled);
    abandon->onClick = [this](int, int) { Abandon(); };
    abandonCheck->onLeftPress = [abandonCheck, abandon] {
        abandon->SetFlag(GUIControlFlag::Disabled, !abandonCheck->checked);
    };
    built.newOwner = AddDialogTextbox(*dialog, NewOwnerId, 130, 205, 338, 25);
    built.price = AddDialogTextbox(*dialog, PriceId, 130, 235, 338, 25);
    GUIButton* transfer = AddDialogButton(*dialog, "Transfer house", TransferId, 30, 270, 438, 25);
    transfer->onClick = [this](int, int) { Transfer(); };
    built.ownershipControls = {abandonCheck, abandon, built.newOwner, built.price, transfer};

    auto* grid = new GUIGrid;
    grid->id = DecorationsId;
    grid->SetRect(dialog->x + 30, dialog->y + 115, 438, 175);
    // Three cells of 125 with two gaps of 10 take 395 of the grid's 438 pixels.
    grid->SetColumns(3);
    grid->SetCellSize(125, 80);
    grid->SetGap(10);
    grid->SetIconSize(32, 32);
    dialog->AddChild(grid, true);
    grid->fillColor = DialogPanelFill;
    built.decorations = grid;
    GUIButton* buy = AddDialogButton(*dialog, "Buy item", BuyId, 358, 310, 100, 25);
    buy->onClick = [this](int, int) { Buy(); };
    built.decorationControls = {grid, buy};

    AddDialogLine(*dialog, 7, 373, 484);
    AddDialogButton(*dialog, "Save & Close", SaveId, 141, 383, 95, 25)->onClick = [this](int, int) {
        Save();
    };
    AddDialogButton(*dialog, "Cancel", CancelId, 262, 383, 95, 25)->onClick = [this](int, int) { Close(); };
    // This setting belongs to the whole interface, not to the dialog, which is why Close has to
    // give it back.
    window.GetGUI()->defaultButtonId = SaveId;
    for (GUIControl* control : built.ownershipControls)
        Show(control, false);
    for (GUIControl* control : built.decorationControls)
        Show(control, false);
}

void HouseWindow::AddTab(GUITabgroup& tabs, int id, const char* title, int shown) {
    auto* page = new GUITab;
    page->id = id;
    page->title = title;
    tabs.AddTab(page);
    // Set after the page is attached, for the same reason as the strip's colour.
    page->fillColor = 0;
    page->onLeftPress = [this, shown] { ShowTab(shown); };
}

GUICheckbox* HouseWindow::AddCheckbox(GUIDialog& dialog, int id, const char* label, int y) {
    auto* box = new GUICheckbox;
    box->id = id;
    box->label = label;
    box->framed = true;
    box->SetRect(dialog.x + 30, dialog.y + y, 438, 25);
    dialog.AddChild(box, true);
    return box;
}

// The other stored pointers are children of this dialog and live as long as it does, so one check
// covers them all. Methods call this before using any of them.
const HouseWindow::BuiltControls* HouseWindow::Built() const {
    // Out of the tree, it is going.
    return window.GetGUI()->IsWindow(built.dialog) ? &built : nullptr;
}

void HouseWindow::Show(GUIControl* control, bool shown) {
    control->SetFlag(GUIControlFlag::Hidden, !shown);
}

void HouseWindow::ShowTab(int shown) {
    tab = shown;
    UpdateControls();
}

// Brings an open window in line with the tab and the house: visibility first, then the
// decorations, then the people. It does nothing while the window is closed, so it can follow any
// change of either.
void HouseWindow::UpdateControls() {
    const BuiltControls* controls = Built();
    if (!controls)
        return;
    const bool people = tab == InviteTab || tab == PermissionsTab;
    Show(controls->subOwner, tab == InviteTab);
    for (GUICheckbox* box : controls->permissionBoxes)
        Show(box, tab == PermissionsTab);
    for (GUIControl* control : controls->peopleControls)
        Show(control, people);
    for (GUIControl* control : controls->ownershipControls)
        Show(control, tab == OwnershipTab);
    for (GUIControl* control : controls->decorationControls)
        Show(control, tab == DecorationTab);
    GUIGrid* grid = controls->decorations;
    // The chosen decoration stays chosen, by its item, wherever the refill puts it.
    const int chosen = grid->GetSelectedIndex();
    const std::optional<int> chosenItem =
        chosen >= 0 && chosen < static_cast<int>(grid->items.size())
            ? std::optional<int>(grid->items[static_cast<size_t>(chosen)].icon)
            : std::nullopt;
    grid->Clear();
    // Items go in the order of the house's vector, because SelectedDecoration uses the grid's
    // index directly in that vector.
    for (const HouseDecoration& decoration : house.decorations) {
        GUIGridItem item(decoration.first, FormattedPrice(decoration), static_cast<int>(decoration.id),
                         nullptr, nullptr);
        item.subtitleIcon = GoldIcon;
        item.frameColor = CellColour;
        item.hoverFrameColor = HoveredCellColour;
        item.selectedFrameColor = SelectedCellColour;
        grid->AddItem(std::move(item));
    }
    // With nothing chosen before, the empty optional equals no icon, and no item is selected. The
    // same happens when the chosen decoration is no longer offered.
    auto again = std::find_if(grid->items.begin(), grid->items.end(),
                              [&](const GUIGridItem& item) { return item.icon == chosenItem; });
    if (again != grid->items.end())
        grid->selectedIndex = again->index;
    RefreshList();
}

void HouseWindow::RefreshList() {
    if (tab != InviteTab && tab != PermissionsTab)
        return;
    const BuiltControls* controls = Built();
    if (!controls)
        return;
    GUISelect* list = controls->people;
    // The selection is kept by row, not by name. After row 1 of three is removed, row 1 stays
    // selected and is now the person who was in row 2; if the last row goes, the index lies past
    // the end and HasSelection says no.
    const int selected = list->selected;
    const size_t count = tab == InviteTab ? house.invitees.size() : house.tilePermissions.size();
    // Rows that would come out the same are kept: the house message comes again unchanged.
    std::string symbols;
    // One buffer serves all the rows. It lives outside the callback, so a row's symbols stay
    // readable after the callback returns, until the next row clears it.
    list->Refill(static_cast<int>(count), [this, &symbols](int i) {
        const size_t row = static_cast<size_t>(i);
        if (tab == InviteTab)
            return GUISelect::RowTexts{house.invitees[row].name,
                                       house.invitees[row].subOwner ? "Sub owner" : "", "", ""};
        // Symbols join in a fixed order: a person with the can't-enter and edit bits shows "*+",
        // one with no bits shows nothing.
        const int permission = house.tilePermissions[row].permission;
        symbols.clear();
        if (permission & CantEnter)
            symbols += "*";
        if (permission & OpenDoor)
            symbols += "/";
        if (permission & EditPermissions)
            symbols += "+";
        return GUISelect::RowTexts{house.tilePermissions[row].name, symbols, "", ""};
    });
    list->selected = selected;
    list->LayoutScrollbar();
    // The kept row may now hold someone else, or the same person with changed rights.
    UpdateCheckboxes();
}

// Covers a closed window, no selection and a row number left over from a longer list.
bool HouseWindow::HasSelection() const {
    const BuiltControls* controls = Built();
    const GUISelect* list = controls ? controls->people : nullptr;
    return list && list->selected >= 0 && list->selected < list->GetRowCount();
}

// The row's text is the person's name as RefreshList wrote it, and the editing methods use it to
// find the entry. HasSelection has already proved the window is there, so the list is used
// directly.
std::string HouseWindow::SelectedName() const {
    if (!HasSelection())
        return {};
    GUISelect* list = built.people;
    return list->GetItem(list->selected)->text;
}

void HouseWindow::UpdateCheckboxes() {
    const BuiltControls* controls = Built();
    if (!controls)
        return;
    // Without a selection nothing matches, not even an entry the server sent with no name.
    if (!HasSelection())
        return;
    const std::string name = SelectedName();
    if (tab == InviteTab) {
        if (const HouseInvitee* invitee = FindByName(house.invitees, name))
            controls->subOwner->checked = invitee->subOwner;
    } else if (tab == PermissionsTab) {
        if (const HouseTilePermission* entry = FindByName(house.tilePermissions, name)) {
            const int bits[] = {CantEnter, OpenDoor, EditPermissions};
            for (size_t i = 0; i < std::size(bits); ++i)
                controls->permissionBoxes[i]->checked = (entry->permission & bits[i]) != 0;
        }
    }
}

// Changes the local list only; the server hears of it with Save. A new person starts without
// rights and goes to the end, so the selected row still means the same person. An empty name is
// ignored.
void HouseWindow::AddPerson() {
    const BuiltControls* controls = Built();
    if (!controls || controls->name->GetText().empty())
        return;
    GUITextbox* box = controls->name;
    const std::string name = box->GetText();
    // Needs enough role and room in the list. When either is lacking nothing is added, yet the box
    // is still emptied.
    if (tab == InviteTab && house.role >= MayInvite && house.invitees.size() < MaxListEntries)
        house.invitees.push_back({name, false});
    else if (tab == PermissionsTab && house.flags != 0 && house.tilePermissions.size() < MaxListEntries)
        house.tilePermissions.push_back({name, 0});
    box->SetText("");
    RefreshList();
}

void HouseWindow::RemoveSelectedPerson() {
    if (!HasSelection())
        return;
    const std::string name = SelectedName();
    // Generic because the two lists hold different types. Only the first entry of that name goes,
    // and the name is a copy, so erasing cannot disturb it.
    auto removeFirst = [&name](auto& entries) {
        auto found =
            std::find_if(entries.begin(), entries.end(), [&name](const auto& e) { return e.name == name; });
        if (found != entries.end())
            entries.erase(found);
    };
    if (tab == InviteTab)
        removeFirst(house.invitees);
    else if (tab == PermissionsTab)
        removeFirst(house.tilePermissions);
    RefreshList();
}

// Edits the local copy; the refresh then rewrites the row's "Sub owner" text and sets the box from
// the entry.
void HouseWindow::SetSubOwner(bool on) {
    HouseInvitee* invitee = HasSelection() ? FindByName(house.invitees, SelectedName()) : nullptr;
    if (invitee)
        invitee->subOwner = on;
    RefreshList();
}

void HouseWindow::SetPermissionBit(int bit, bool on) {
    HouseTilePermission* entry = HasSelection() ? FindByName(house.tilePermissions, SelectedName()) : nullptr;
    // Touches only the given bit. Turning on editing for someone with the door bit changes "/" to
    // "/+"; turning the door off then leaves "+".
    if (entry)
        entry->permission = on ? (entry->permission | bit) : (entry->permission & ~bit);
    RefreshList();
}

// Sends both lists whole, whichever tab is shown, then closes without waiting for an answer.
void HouseWindow::Save() {
    if (requests.save) {
        HouseSettings settings;
        settings.house = house.position;
        for (const HouseInvitee& invitee : house.invitees)
            settings.invited.push_back({invitee.name, invitee.subOwner ? 1 : 0});
        // Only the low eight bits of a permission go out: 0x105 would be sent as 0x05.
        for (const HouseTilePermission& entry : house.tilePermissions)
            settings.permissions.push_back({entry.name, entry.permission & 0xff});
        requests.save(settings);
    }
    Close();
}

// Asks nothing further: the checkbox that enables the button is the confirmation.
void HouseWindow::Abandon() {
    if (requests.abandon)
        requests.abandon();
    Close();
}

// Unlike Save and Abandon, this leaves the window open.
void HouseWindow::Transfer() {
    const BuiltControls* controls = Built();
    if (!controls || !requests.transfer)
        return;
    const GUITextbox* owner = controls->newOwner;
    const GUITextbox* price = controls->price;
    // As far as its leading digits go (0 without any); a price too large for an int goes out as
    // the nearest end of the int range.
    requests.transfer(owner->GetText(), static_cast<uint32_t>(ReadLeadingInt(price->GetText())));
}

// Relies on the grid having been filled in the vector's order. The bounds check matters when a
// new, shorter house has been set but the grid not yet refilled. The pointer is good until the
// next SetHouse.
const HouseDecoration* HouseWindow::SelectedDecoration() const {
    const BuiltControls* controls = Built();
    if (!controls)
        return nullptr;
    const int index = controls->decorations->GetSelectedIndex();
    return index >= 0 && index < static_cast<int>(house.decorations.size())
               ? &house.decorations[static_cast<size_t>(index)]
               : nullptr;
}

// Sends the decoration's id, not its row, and keeps the window open so that more can be bought.
void HouseWindow::Buy() {
    if (const HouseDecoration* decoration = SelectedDecoration(); decoration && requests.buy)
        requests.buy(decoration->id);
}

// Runs from the dialog's after-draw callback and paints what is not a control: panels, labels and
// the chosen decoration. Its offsets must follow those in OpenWindow; "Transfer to:" at 210, for
// example, sits beside the textbox at 205.
void HouseWindow::Draw() {
    KGUI* gui = window.GetGUI();
    GUIControl* dialog = gui->FindWindow(WindowId);
    if (!dialog)
        return;
    KGraphics* graphics = window.GetGraphics();
    const uint32_t light = gui->root->lightColor;
    const uint32_t dark = gui->root->darkColor;
    const int x = dialog->x;
    const int y = dialog->y;
    const int w = dialog->width;
    const int h = dialog->height;
    graphics->DrawBevelBox(x + 10, y + 30, w - 20, h - 85, light, dark, DialogPanelFill);
    graphics->DrawBevelBox(x + 20, y + 40, w - 40, 25, light, dark, DialogPanelFill);
    DrawOutlinedText(graphics, house.name, x + 30, y + 45, LabelColour);
    graphics->DrawBevelBox(x + 20, y + 105, w - 40, h - 170, light, dark, DialogPanelFill);
    if (tab == OwnershipTab) {
        // A light row over a dark one makes a groove, between the Abandon button ending at 175 and
        // the new owner's box at 205.
        graphics->FillRect(light, x + 30, y + 190, w - 60, 1);
        graphics->FillRect(dark, x + 30, y + 191, w - 60, 1);
        DrawOutlinedText(graphics, "Transfer to:", x + 30, y + 210, LabelColour);
        DrawOutlinedText(graphics, "Transfer price:", x + 30, y + 240, LabelColour);
        DrawOutlinedText(graphics, "The new owner must be online and accept the transfer.", x + 75, y + 315,
                         NoteColour);
    } else if (tab == DecorationTab) {
        // Spans 300 to 345, enough for the 32-pixel picture at 306 and the Buy button at 310.
        graphics->DrawBevelBox(x + 30, y + 300, w - 60, 45, light, dark, 0);
        if (const HouseDecoration* decoration = SelectedDecoration()) {
            // Without a texture only the picture is left out; the name and price are still drawn.
            if (Texture* picture = window.GetSpriteStore()->GetTexture(static_cast<int>(decoration->id)))
                graphics->DrawSprite(picture, x + 40, y + 306, 32, 32);
            DrawOutlinedText(graphics, decoration->first + " (" + FormattedPrice(*decoration) + " gold)",
                             x + 90, y + 315, NoteColour);
        }
    }
}
