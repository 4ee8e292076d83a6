/*
 * Shows the store's pets in a list and offers one action for the selected row. The store's change
 * signal runs Refill, which rebuilds the rows, while Draw and RunPetAction look the selection up
 * again through SelectedPet. No pet pointer is kept between calls, so a changed store cannot leave
 * an old one behind.
 */
#include "dialogs/library_social/PetShopDialog.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "panels/DialogControls.h"
#include "stores/ChangeSignal.h"
#include "stores/LibraryStore.h"

namespace {

constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 24;
constexpr int ButtonTop = 372;

} // namespace

PetShopDialog::PetShopDialog(LibraryStore& library, Requests requests)
    : library(library), requests(std::move(requests)) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Pet Library");
    connection = library.changed.Connect([this] { Refill(); });
    library.RequestPets();
    list = new GUISelect;
    list->SetRect(10, 30, 280, 320);
    list->rowHeight = RowHeight;
    list->onActivate = [this](GUISelectOption&) { RunPetAction(); };
    AddChild(list, true);
    AddDialogLine(*this, 10, 360, 280);
    // With a width of 300 the buttons span 20 to 140 and 160 to 280. The label stays empty until
    // Draw finds a selected pet.
    actionButton = AddDialogButton(*this, "", 0, Width / 2 - 130, ButtonTop, ButtonWidth, ButtonHeight);
    actionButton->onClick = [this](int, int) { RunPetAction(); };
    AddDialogButton(*this, "Close", 0, Width / 2 + 10, ButtonTop, ButtonWidth, ButtonHeight)->onClick =
        [this](int, int) { CloseLater(); };
    // Shows the pets the store already holds, without waiting for its next change.
    Refill();
}

PetShopDialog::~PetShopDialog() = default;

void PetShopDialog::CloseLater() {
    if (KGUI* gui = window ? window->GetGUI() : nullptr)
        CloseDialogToChat(*gui, WindowId);
}

void PetShopDialog::Refill() {
    list->Clear();
    for (const PetInfo& pet : library.GetPets())
        list->AddItem(pet.name, pet.owned ? "Owned" : "Locked", pet.look.look, pet.description, "", nullptr,
                      nullptr);
}

const PetInfo* PetShopDialog::SelectedPet() const {
    // Covers both no selection and an index left over from a longer list.
    if (list->selected < 0 || list->selected >= list->GetRowCount())
        return nullptr;
    std::string name = list->GetSelectedText();
    for (const PetInfo& pet : library.GetPets())
        if (pet.name == name)
            return &pet;
    return nullptr;
}

void PetShopDialog::Draw() {
    // The window is attached after it is built, and attaching hands the theme's colours down the
    // whole window: the list takes its own fill where it is drawn.
    list->fillColor = DialogPanelFill;
    // Without a match the button keeps its last label, and pressing it does nothing.
    if (const PetInfo* pet = SelectedPet())
        actionButton->SetText(pet->owned ? "Summon" : "Purchase");
    GUIDialog::Draw();
}

void PetShopDialog::RunPetAction() {
    const PetInfo* pet = SelectedPet();
    if (!pet)
        return;
    if (pet->owned) {
        if (requests.summon)
            requests.summon(pet->name);
    } else if (requests.openWebPage) {
        requests.openWebPage(GameShopPage());
    }
    // Reached for owned and locked pets alike, even when the matching request is not set.
    CloseLater();
}
