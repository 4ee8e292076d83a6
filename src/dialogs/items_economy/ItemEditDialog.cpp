/*
 * Lets the player edit a bag's label, icon and autoloot kind, and hands the result to a callback
 * on saving. The constructor fills the controls from the current values, with IconTable and
 * AutolootKinds supplying the choices. SaveAndClose reads the controls back; until then nothing is
 * reported, so the Close button drops the changes. An empty autoloot kind is shown as NoAutoloot
 * and turned back into an empty one on saving.
 */
#include "dialogs/items_economy/ItemEditDialog.h"

#include "dialogs/items_economy/ItemLibraryWindow.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDropdown.h"
#include "gui/GUILine.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/IconPicker.h"
#include "panels/LabelIcons.h"
#include "world/ItemTypes.h"

#include <algorithm>

namespace {

constexpr int PanelLeft = 10;
constexpr int PanelTop = 28;
constexpr int PanelBottomMargin = 85;
constexpr int PickerHeight = 300;
// The picker leads with the label icons' own block, the tag first, before the item pictures,
// which open and close with pictures of their own choosing.
constexpr int FirstLabelIcon = 14253;
constexpr int LeadingIcon = 14258;
constexpr int LeadingItemPictures[] = {12443, 13010, 12470, 12469, 8481};
constexpr int TrailingItemPictures[] = {10055, 10908};
constexpr const char* AutolootHint = "Automatically organize looted items by type into this bag.\n"
                                     "Only applies when placed directly inside the inventory bag.";

} // namespace

std::vector<int> ItemEditDialog::IconTable() {
    // 0 is the choice of no icon; LabelWithIcon adds no frame for it.
    std::vector<int> table{0, LeadingIcon};
    const auto& icons = LabelIconSprites();
    // LeadingIcon already has its place in second position and is skipped here to appear once.
    for (int icon : icons)
        if (icon >= FirstLabelIcon && icon != LeadingIcon)
            table.push_back(icon);
    table.insert(table.end(), std::begin(LeadingItemPictures), std::end(LeadingItemPictures));
    // Adds the remaining pictures below FirstLabelIcon. Those of the leading block are already in
    // the table, and the trailing ones are held back for the end, so neither appears twice.
    for (int icon : icons)
        if (icon < FirstLabelIcon && std::find(table.begin(), table.end(), icon) == table.end() &&
            std::find(std::begin(TrailingItemPictures), std::end(TrailingItemPictures), icon) ==
                std::end(TrailingItemPictures))
            table.push_back(icon);
    table.insert(table.end(), std::begin(TrailingItemPictures), std::end(TrailingItemPictures));
    return table;
}

std::vector<std::string> ItemEditDialog::AutolootKinds() {
    // The single "Equipment" entry stands in for the separate equipment types: "Helmet", for one,
    // gets no entry of its own.
    std::vector<std::string> kinds{NoAutoloot, "All", "Equipment"};
    for (const std::string& name : ItemTypes::GetInstance().GetTypeNames())
        if (!ItemLibraryWindow::IsEquipmentType(name))
            kinds.push_back(name);
    return kinds;
}

std::string ItemEditDialog::LabelWithIcon(int iconSprite, const std::string& label) {
    if (iconSprite < 1)
        return label;
    // Icon 14258 with the label "Loot" gives byte 0x01, "14258", byte 0x02, "Loot".
    return "\x01" + std::to_string(iconSprite) + "\x02" + label;
}

ItemEditDialog::ItemEditDialog(Position at, const std::string& label, int iconSprite, const std::string& autolootKind,
                               Save save)
    : at(at), save(std::move(save)) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Edit Item");
    onAfterDraw = [this] {
        if (window)
            DrawDialogPanel(*window, *this, PanelLeft, PanelTop, PanelBottomMargin);
    };

    AddDialogText(*this, "Item label:", 20, 40);
    labelBox = new GUITextbox;
    labelBox->SetRect(115, 35, 245, 25);
    labelBox->SetText(label);
    AddChild(labelBox, true);

    picker = new IconPicker;
    picker->SetRect(20, 70, 340, PickerHeight);
    picker->SetIcons(IconTable());
    picker->SetSelected(iconSprite);
    AddChild(picker, true);

    autoloot = new GUIDropdown;
    autoloot->SetRect(20, 385, 340, 25);
    autoloot->SetLabel("Autoloot");
    autoloot->SetOptions(AutolootKinds());
    autoloot->SetTooltipText(AutolootHint);
    // An empty kind has no entry in the dropdown, so it is selected by the text of the first one.
    std::string current = autolootKind.empty() ? std::string(NoAutoloot) : autolootKind;
    autoloot->SetSelectedText(current);
    AddChild(autoloot, true);

    AddDialogLine(*this, 7, 435, 366);
    AddDialogButton(*this, "Save", SaveId, 77, 445, 95, 25)->onClick = [this](int, int) { SaveAndClose(); };
    AddDialogButton(*this, "Close", 0, 187, 445, 95, 25)->onClick = [this](int, int) {
        if (!window)
            return;
        // The default button is a setting of the whole GUI, so it is released here; otherwise the
        // GUI would still name Save after the dialog is gone.
        window->GetGUI()->ReleaseDefaultButton(SaveId);
        window->GetGUI()->RemoveLater(WindowId);
    };

    // Focus and default button belong to the GUI, which is reached through the window. The
    // constructor is given no window, so this work is posted instead of done on the spot.
    Post([this] {
        if (!window)
            return;
        KGUI* gui = window->GetGUI();
        gui->focus = labelBox;
        gui->defaultButtonId = SaveId;
    });
}

// The controls are read and the callback is run before Close, which comes last.
void ItemEditDialog::SaveAndClose() {
    std::string kind = autoloot->GetSelectedText();
    if (kind == NoAutoloot)
        kind.clear();
    if (save)
        save(at, LabelWithIcon(picker->GetSelected(), labelBox->GetText()), kind);
    if (window)
        window->GetGUI()->ReleaseDefaultButton(SaveId);
    Close();
}
