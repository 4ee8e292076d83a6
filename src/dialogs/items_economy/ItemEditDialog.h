#pragma once
#include "gui/GUIDialog.h"
#include "world/Position.h"

#include <functional>
#include <string>
#include <vector>

class GUIDropdown;
class GUITextbox;
class IconPicker;

// "Edit Item" (GUI id 397): a bag's label with an optional icon, and the kind of looted items it
// collects. The icon travels in front of the label as byte 0x01, the sprite id, byte 0x02.
class ItemEditDialog : public GUIDialog {
public:
    static constexpr int WindowId = 397;
    static constexpr int SaveId = 70;
    static constexpr int Width = 380;
    static constexpr int Height = 480;
    static constexpr const char* NoAutoloot = "None";

    // Sends the bag's position, its label text and its autoloot kind (empty for none).
    using Save = std::function<void(Position at, const std::string& label, const std::string& autoloot)>;

    ItemEditDialog(Position at, const std::string& label, int iconSprite, const std::string& autoloot, Save save);

    // The picker's icons: none first, then the label icons.
    static std::vector<int> IconTable();
    // "None", "All", "Equipment", then the item list's other kinds of items.
    static std::vector<std::string> AutolootKinds();
    // The label text as it travels: the icon's frame in front when an icon is chosen.
    static std::string LabelWithIcon(int iconSprite, const std::string& label);

    GUITextbox& GetLabelBox() const { return *labelBox; }
    IconPicker& GetIconPicker() const { return *picker; }
    GUIDropdown& GetAutoloot() const { return *autoloot; }

private:
    void SaveAndClose();

    Position at;
    Save save;
    GUITextbox* labelBox = nullptr;
    IconPicker* picker = nullptr;
    GUIDropdown* autoloot = nullptr;
};
