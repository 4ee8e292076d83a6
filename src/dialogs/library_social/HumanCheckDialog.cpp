/*
 * Shows the instructions of one puzzle in a window with a tab for each language, and keeps its
 * close button disabled for the first seconds. OpenWindow stores the puzzle and the opening time,
 * on which the rest depends: SetLanguage picks the text by the stored puzzle, and both Locked and
 * ShowLock count from the stored time. The draw handler runs ShowLock, so the countdown moves
 * without a timer, while Close asks Locked itself and does not rely on the button's state.
 */
#include "dialogs/library_social/HumanCheckDialog.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <string>

namespace {

constexpr int Width = 401;
constexpr int Height = 260;
constexpr int TabSize = 90;
constexpr uint32_t TabsFill = 0x32000000;
constexpr uint32_t InstructionsColour = 0xffc8c8c8;
constexpr const char* CloseText = "Close and complete challenge";

// Latin-1 text: the tab and the Portuguese and Spanish instructions carry accented letters.
constexpr const char* TabTitles[HumanCheckDialog::Languages] = {"English", "Portugu\xeas", "Espanol",
                                                                "Polski"};

// The second index is the tab's position, so the languages must stand in the order of TabTitles. A
// hex escape takes in all hex digits that follow it: a letter from a to f right after one would
// need the string split there.
constexpr const char* Texts[HumanCheckDialog::Puzzles][HumanCheckDialog::Languages] = {
    {
        "Drag all stones on the white marble tiles. Flip the switch on the wall. Walk to the portal and use "
        "it to finish verification.\r\nYou have 90 seconds to complete this task, or you will be banned.",
        "Arraste todas as pedras para os ladrilhos de m\xe1rmore branco. Puxe a alavanca na parede. Caminhe "
        "at\xe9 o portal e use-o para concluir a verifica\xe7\xe3o.\r\nVoc\xea tem 90 segundos para "
        "completar esta tarefa, ou ser\xe1 banido.",
        "Arrastra todas las piedras sobre las baldosas de m\xe1rmol blanco. Acciona la palanca de la pared. "
        "Camina hasta el portal y \xfasalo para terminar la verificaci\xf3n.\r\nTienes 90 segundos para "
        "completar esta tarea, o ser\xe1s baneado.",
        "Przeciagnij wszystkie kamienie na biale marmurowe plytki. Przestaw dzwignie na scianie. Podejdz do "
        "portalu i uzyj go, aby zakonczyc weryfikacje.\r\nMasz 90 sekund na wykonanie tego zadania.",
    },
    {
        "Flip the switch to remove the wall. Find your way to the portal. Use the portal to finish "
        "verification.\r\nYou have 90 seconds to complete this task, or you will be banned.",
        "Puxe a alavanca para remover a parede. Encontre o caminho at\xe9 o portal. Use o portal para "
        "concluir a verifica\xe7\xe3o.\r\nVoc\xea tem 90 segundos para completar esta tarefa, ou ser\xe1 banido.",
        "Acciona la palanca para quitar el muro. Encuentra el camino hasta el portal. Usa el portal para "
        "terminar la verificaci\xf3n.\r\nTienes 90 segundos para completar esta tarea, o ser\xe1s baneado.",
        "Przestaw dzwignie, aby usunac sciane. Znajdz droge do portalu. Uzyj portalu, aby zakonczyc "
        "weryfikacje.\r\nMasz 90 sekund na wykonanie tego zadania.",
    },
};

} // namespace

HumanCheckDialog::HumanCheckDialog(KWindow& window, std::function<int64_t()> nowSeconds)
    : window(window), nowSeconds(std::move(nowSeconds)) {}

HumanCheckDialog::~HumanCheckDialog() {
    *alive = false;
}

const char* HumanCheckDialog::Instructions(int puzzle, int language) {
    return Texts[puzzle][language];
}

void HumanCheckDialog::OpenWindow(int shownPuzzle) {
    if (shownPuzzle < 0 || shownPuzzle >= Puzzles)
        return;
    KGUI* gui = window.GetGUI();
    // A window that stays open leaves here, before openTime is set, so a repeated request does not
    // restart the countdown. One already queued for removal does not count, and a new window is
    // built in its place.
    if (gui->IsWindow(shown) && !gui->IsRemovalQueued(WindowId))
        return;
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "Prove you're a human");
    if (!dialog)
        return;
    shown = dialog;
    // A window built while this one's deletion waited stays the one shown.
    ForgetOnDestroy(*dialog, alive, shown, [this] { shown = nullptr; });
    // The puzzle and the time are set before SetLanguage and ShowLock run below, since both read
    // them.
    puzzle = shownPuzzle;
    openTime = nowSeconds();
    dialog->onAfterDraw = [this, dialog] {
        DrawDialogPanel(window, *dialog, 10, 30, 85);
        ShowLock(*dialog);
    };

    auto* tabs = new GUITabgroup;
    tabs->SetRect(dialog->x + 20, dialog->y + 40, 362, 20);
    tabs->SetTabSize(TabSize);
    dialog->AddChild(tabs, true);
    tabs->fillColor = TabsFill;
    for (int language = 0; language < Languages; ++language) {
        auto* tab = new GUITab;
        tab->title = TabTitles[language];
        tabs->AddTab(tab);
        tab->onLeftPress = [this, language] { SetLanguage(language); };
    }
    tabs->SetActiveTab(tabs->GetTabs().front());

    GUITextbox* text = AddDialogTextbox(*dialog, TextId, 20, 70, 361, 125);
    text->AddFlags(GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
    text->textColor = InstructionsColour;
    text->fillColor = DialogPanelFill;
    AddDialogLine(*dialog, 7, 215, 387);
    AddDialogButton(*dialog, CloseText, CloseId, 100, 225, 200, 25)->onClick = [this](int, int) { Close(); };
    // The text box is found by its id inside the window, so this has to come after the box was
    // added.
    SetLanguage(0);
    // Disables the button now instead of at the first draw, so it does not start out enabled.
    ShowLock(*dialog);
}

void HumanCheckDialog::SetLanguage(int language) {
    if (language < 0 || language >= Languages)
        return;
    if (auto* text = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, TextId))) {
        text->SetText(Texts[puzzle][language]);
        // The texts differ in length, so the scroll bar is brought up to date after each change.
        text->UpdateScrollbar();
    }
}

void HumanCheckDialog::Close() {
    KGUI* gui = window.GetGUI();
    if (!Locked() && gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}

bool HumanCheckDialog::Locked() const {
    // A window opened at second 100 is locked through second 109 and can be closed from 110 on.
    return nowSeconds() - openTime < CloseLockSeconds;
}

void HumanCheckDialog::ShowLock(GUIDialog& dialog) {
    auto* button = dynamic_cast<GUIButton*>(dialog.FindById(CloseId));
    if (!button)
        return;
    // Uses the same limit as Locked, so the button is enabled just when Close would work. Opened
    // at second 100, it shows "(10)" at 100 and "(1)" at 109, and loses the number at 110.
    int64_t elapsed = nowSeconds() - openTime;
    if (elapsed >= CloseLockSeconds) {
        button->SetText(CloseText);
        button->ClearFlags(GUIControlFlag::Disabled);
    } else {
        button->SetText(std::string(CloseText) + " (" + std::to_string(CloseLockSeconds - elapsed) + ")");
        button->AddFlags(GUIControlFlag::Disabled);
    }
}
