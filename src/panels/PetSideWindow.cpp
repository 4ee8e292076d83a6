/*
 * Shows the player's pet: an animated picture, its level and experience bar, its equipment slot
 * and the command buttons, or a library button when there is none. InternalInitialize creates the
 * controls once, InternalUpdate decides which of them are hidden, and InternalRender places
 * several of them and fills in the pet's figures. All of it is read from the player and equipment
 * stores each time. Clicks only send commands or call callbacks; they change nothing in the
 * stores.
 */
#include "panels/PetSideWindow.h"

#include "engine/KGraphics.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "panels/ItemSlot.h"
#include "panels/PetActionsControl.h"
#include "panels/PlayerStatusProgressBar.h"
#include "protocol/Protocol.h"
#include "stores/EquipmentStore.h"
#include "stores/PlayerStore.h"
#include "world/Creature.h"
#include "world/Position.h"

#include <string>

namespace {

constexpr const char* Title = "Pet";
constexpr const char* NoPetText = "No pet";
constexpr const char* LibraryText = "Pet Library";
constexpr const char* PreviewName = "a preview";
constexpr uint32_t NoPetColour = 0xe6ffffff;
constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t PictureFill = 0x32000000;
constexpr uint32_t InsetPanel = 0x1000;
constexpr int EquipmentX = 0xFFFF;
constexpr int South = 1;
// Places inside the dialog.
constexpr int ActionsFromRight = 55;
constexpr int ActionsTop = 29;
constexpr int LibraryTop = 50;
constexpr int PanelLeft = 8;
constexpr int PanelTop = 25;
// 8 pixels on each side of the panel.
constexpr int PanelWidthLess = 16;
// 25 pixels above the panel and 15 below it.
constexpr int PanelHeightLess = 40;
constexpr int NoPetTop = 31;
constexpr int PictureLeft = 12;
constexpr int PictureTop = 28;
constexpr int PreviewLeft = 15;
constexpr int PreviewTop = 34;
constexpr int SlotLeft = 60;
constexpr int SlotTop = 28;
constexpr int EditFromRight = 30;
constexpr int EditTop = 4;
constexpr int EditSize = 12;
constexpr int BarLeft = 2;
constexpr int BarTop = 19;
constexpr int BarWidthLess = 4;
constexpr int BarHeight = 6;

// Progress is the percentage already gained, so 30 reads as "70% left to advance."
std::string ExperienceTip(int progress) {
    return std::to_string(100 - progress) +
           "% left to advance.\nKeep the pet fed to gain experience hunting.";
}

} // namespace

PetSideWindow::PetSideWindow(int windowId, PlayerStore& player, EquipmentStore& equipment)
    : SideWindow(windowId), player(player), equipment(equipment), preview(std::make_unique<Creature>()) {
    preview->SetName(PreviewName);
}

// Defined here, where Creature is a complete type, as destroying the preview needs it.
PetSideWindow::~PetSideWindow() = default;

// The protocol is not a constructor argument, so it is checked at the time of each command.
void PetSideWindow::SendPetCommand(int command) const {
    if (protocol)
        protocol->SendPetCommand(command);
}

void PetSideWindow::InternalInitialize() {
    actions = new PetActionsControl;
    // Only a first position; InternalRender moves the buttons to their place at the right.
    actions->MoveTo(dialog->x, dialog->y);
    actions->onHide = [this] { SendPetCommand(CommandHide); };
    actions->onLoot = [this] { SendPetCommand(CommandLoot); };
    actions->onAutoSpawn = [this] { SendPetCommand(CommandAutoSpawn); };
    actions->onCommand = [this] { SendPetCommand(CommandButton); };
    dialog->AddChild(actions, true);

    libraryButton = new GUIButton;
    libraryButton->SetSize(LibraryButtonWidth, LibraryButtonHeight);
    libraryButton->SetText(LibraryText);
    libraryButton->onClick = [this](int, int) {
        if (onPetLibrary)
            onPetLibrary();
    };
    dialog->AddChild(libraryButton, true);

    petSlot = new ItemSlot(PetSlotKey, PetSlotPlaceholder);
    petSlot->SetSize(SlotSize, SlotSize);
    petSlot->onHover = [this] {
        if (protocol)
            protocol->SendSlotAction(Position{EquipmentX, 0, PetSlotKey});
    };
    dialog->AddChild(petSlot, true);

    experienceBar = new PlayerStatusProgressBar;
    dialog->AddChild(experienceBar, true);

    // A bare control that only catches left presses; the picture itself is painted by
    // InternalRender.
    pictureArea = new GUIControl;
    pictureArea->SetSize(SlotSize, SlotSize);
    pictureArea->onLeftPress = [this] { SendPetCommand(CommandPicture); };
    dialog->AddChild(pictureArea, true);

    editButton = new GUIButton;
    editButton->SetIcon(EditIcon);
    editButton->onClick = [this](int, int) {
        // The name is read when the button is clicked, so it is that of the pet held then.
        if (onEditPet)
            onEditPet(player.pet.name);
    };
    dialog->AddChild(editButton, true);
}

// The name decides about the action buttons, the slot and the library button, whereas
// InternalRender goes by the pet's kind and the bar by its level.
bool PetSideWindow::HasNamedPet() const {
    return !player.pet.name.empty();
}

void PetSideWindow::InternalUpdate() {
    GUIDialog* inTree = GetDialog();
    // The controls are created together in InternalInitialize, so testing actions stands for all
    // of them.
    if (!inTree || !actions)
        return;
    int x = inTree->x;
    int y = inTree->y;
    bool minimized = IsMinimized();
    // Two separate conditions: the actions and the slot need a named pet, the bar and the
    // picture's press area a level of at least 1. A named pet of level 0 therefore has buttons but
    // no bar. The library button takes the place of the actions when there is no name.
    bool noActions = minimized || !HasNamedPet();
    bool noLevel = minimized || player.pet.level < 1;
    actions->SetFlag(GUIControlFlag::Hidden, noActions);
    libraryButton->SetFlag(GUIControlFlag::Hidden, minimized || HasNamedPet());
    experienceBar->SetFlag(GUIControlFlag::Hidden, noLevel);
    pictureArea->SetFlag(GUIControlFlag::Hidden, noLevel);
    petSlot->SetItem(equipment.GetSlot(PetSlotKey));
    petSlot->SetRect(x + SlotLeft, y + SlotTop, SlotSize, SlotSize);
    petSlot->SetFlag(GUIControlFlag::Hidden, noActions);
    editButton->SetRect(x + inTree->requestedWidth - EditFromRight, y + EditTop, EditSize, EditSize);
}

// Expects InternalInitialize to have run, since the dialog and its controls are used directly.
void PetSideWindow::InternalRender() {
    KGraphics* graphics = dialog->GetGraphics();
    int x = dialog->x;
    int y = dialog->y;
    int w = dialog->requestedWidth;
    int h = dialog->requestedHeight;
    const PetRecord& pet = player.pet;
    actions->MoveTo(x + w - ActionsFromRight, y + ActionsTop);
    actions->SetLoot(pet.picksUpLoot);
    actions->SetAutoSpawn(pet.spawnsAtLogin);
    libraryButton->SetPosition(x + w / 2 - LibraryButtonWidth / 2, y + LibraryTop);
    GUIStyle style = dialog->GetStyle();
    if (gui && gui->theme)
        gui->theme->DrawFrame(graphics, x + PanelLeft, y + PanelTop, w - PanelWidthLess, h - PanelHeightLess,
                              style.lightColor, style.darkColor, PanelFill, InsetPanel, 0);
    pictureArea->SetPosition(x + PanelLeft, y + PanelTop);
    // Without a pet the frame holds just the text, and the plain title replaces that of a pet
    // shown before. The return skips everything that needs a pet.
    if (pet.kind < 1) {
        int textWidth = DefaultTextWidth(dialog->window, NoPetText);
        DrawOutlinedText(graphics, NoPetText, x + w / 2 - textWidth / 2, y + NoPetTop, NoPetColour);
        // Compared first, here and below, so that the title is not set again on every draw.
        if (GetFullTitle() != Title)
            SetTitle(Title);
        return;
    }
    graphics->DrawBevelBox(x + PictureLeft, y + PictureTop, SlotSize, SlotSize, style.lightColor, style.darkColor,
                           PictureFill);
    // Built afresh for each draw with only the look filled in, so nothing of an earlier pet's
    // outfit carries over to the preview.
    Outfit look;
    look.look = pet.kind;
    preview->SetOutfit(look);
    preview->SetDirection(South);
    preview->WalkOnTheSpot();
    preview->Draw(x + PreviewLeft, y + PreviewTop, 0, false, false, false);
    // A pet called Rex at level 3 reads "Rex (lv. 3)"; below level 1 the name stands alone.
    std::string title = pet.level < 1 ? pet.name : pet.name + " (lv. " + std::to_string(pet.level) + ")";
    if (GetFullTitle() != title)
        SetTitle(title);
    if (pet.level >= 1) {
        experienceBar->SetRect(x + BarLeft, y + BarTop, w - BarWidthLess, BarHeight);
        experienceBar->percent = pet.progress;
        experienceBar->SetTooltipText(ExperienceTip(pet.progress));
        // InternalUpdate shows the bar from level 1 on without regard to the top level, so at
        // MaxPetLevel it is hidden again here.
        experienceBar->SetFlag(GUIControlFlag::Hidden, pet.level >= MaxPetLevel);
    }
}

// The window has a single slot, so the key asked for is ignored and the pet's slot is the answer
// whenever it is on show.
std::optional<ItemSlotInfo> PetSideWindow::FindSlot(int) const {
    if (!petSlot || IsMinimized() || !HasNamedPet())
        return std::nullopt;
    return petSlot->GetSlotInfo();
}

// Takes the same coordinates as the slot's own x and y, not ones relative to the dialog. Both
// edges count: a slot at 60 with a width of 32 takes 60 to 92. Unlike FindSlot it also needs the
// dialog to be shown, since a place on a hidden window cannot be pointed at.
std::optional<ItemSlotInfo> PetSideWindow::SlotAt(int x, int y) const {
    if (!petSlot || !ShownDialog() || IsMinimized() || !HasNamedPet() || x < petSlot->x ||
        x > petSlot->x + petSlot->requestedWidth || y < petSlot->y || y > petSlot->y + petSlot->requestedHeight)
        return std::nullopt;
    return petSlot->GetSlotInfo();
}
