/*
 * Builds one page of the options window in the constructor: check boxes tied to settings through
 * member-function pointers, a row of graphics engine buttons, and a frame-rate text box with
 * preset buttons. Check boxes and engine buttons store their setting at once through
 * StoredOptions(), whereas a preset only changes the text of the box. The engine buttons are also
 * kept in engineButtons, so that a click on one can move the toggle among them.
 */
#include "app/OptionsSystemControl.h"

#include "app/Main.h"
#include "app/OptionsPageControls.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "platform/GraphicsEngineChoices.h"
#include "settings/Options.h"

using namespace OptionsPage;

namespace {

constexpr int SwitchX = 20;
constexpr int SwitchTop = 65;
constexpr int SwitchStep = 30;
constexpr int EngineX = 21;
constexpr int EngineY = 241;
constexpr int EngineWidth = 130;
constexpr int EngineHeight = 23;
constexpr int FpsBoxX = 87;
constexpr int FpsBoxY = 275;
constexpr int FpsRowWidth = 325;
constexpr int PresetY = 305;
constexpr int CrashReportsY = 365;
constexpr int FrameRatePresets[] = {0, 60, 144, 300};

std::string PresetLabel(int rate) {
    return rate == 0 ? "None" : std::to_string(rate);
}

} // namespace

OptionsSystemControl::OptionsSystemControl() {
    // One row of the table below. The two member-function pointers name the getter and setter of a
    // setting, so a single loop can build check boxes for unrelated options.
    struct Switch {
        int id;
        const char* label;
        bool (Options::*get)() const;
        void (Options::*set)(bool);
        // Stretching changes the game field's geometry.
        bool relayout;
    };
    const Switch switches[] = {
        {StretchingId, "Enable game field stretching", &Options::GetDontResize, &Options::SetDontResize, true},
        {TimerMovementId, "Enable timer-based movement", &Options::GetTimerMovement, &Options::SetTimerMovement, false},
        {FloorFadingId, "Enable smooth floor fading", &Options::GetFloorFading, &Options::SetFloorFading, false},
        {SidesteppingId, "Enable smooth sidestepping", &Options::GetSmoothSidestep, &Options::SetSmoothSidestep, false},
        {HealthWarningId, "Enable pulsating low health warning", &Options::GetHealthWarning,
         &Options::SetHealthWarning, false},
    };
    int top = SwitchTop;
    for (const Switch& entry : switches) {
        // The handler copies entry, because the table is local to the constructor while the box
        // can be clicked long after it has returned.
        GUICheckbox* box = MakeCheckbox(entry.label, (StoredOptions().*entry.get)(), [entry](bool checked) {
            (StoredOptions().*entry.set)(checked);
            if (entry.relayout)
                RelayoutGameScreen();
        });
        box->id = entry.id;
        box->SetPosition(SwitchX, top);
        AddChild(box, true);
        top += SwitchStep;
    }
    AddGraphicsEngineButtons(this, 0, 0);

    auto* fpsBox = new GUITextbox;
    fpsBox->id = FpsLimitId;
    fpsBox->SetRect(FpsBoxX, FpsBoxY, FpsRowWidth, ControlHeight);
    fpsBox->SetText(std::to_string(StoredOptions().GetFpsLimit()));
    AddChild(fpsBox, true);

    // The presets share the row under the box; the last takes what integer division leaves.
    int used = 0;
    int left = static_cast<int>(std::size(FrameRatePresets));
    for (int rate : FrameRatePresets) {
        // Divides what is left of the row by the buttons still to place: 325 / 4 = 81, 244 / 3 =
        // 81, 163 / 2 = 81 and 82 / 1 = 82, which add up to 325 with no gap at the right.
        int presetWidth = (FpsRowWidth - used) / left--;
        auto* preset = new GUIButton;
        preset->SetText(PresetLabel(rate));
        preset->SetRect(FpsBoxX + used, PresetY, presetWidth, ControlHeight);
        preset->onLeftPress = [fpsBox, rate] { fpsBox->SetText(std::to_string(rate)); };
        AddChild(preset, true);
        frameRateButtons.push_back(preset);
        used += presetWidth;
    }

    GUICheckbox* crashReports = MakeSettingBox(CrashReportsId, "Send automatic crash & bug reports",
                                               &Options::GetCrashReporting, &Options::SetCrashReporting);
    crashReports->SetPosition(SwitchX, CrashReportsY);
    AddChild(crashReports, true);
}

// x and y are offsets from the row's own place at 21, 241. The button is neither added to a parent
// nor recorded in engineButtons; the caller has to do both, or ChooseEngine will not untoggle it.
GUIButton* OptionsSystemControl::CreateGraphicsEngineButton(const std::string& name, const std::string& description,
                                                            int engine, int x, int y, int width) {
    auto* button = new GUIButton;
    button->SetText(name);
    button->SetRect(x + EngineX, y + EngineY, width, EngineHeight);
    button->SetTooltipText(description);
    button->SetToggled(StoredOptions().GetEngineBackend() == engine);
    button->onClick = [this, button, engine](int, int) { ChooseEngine(button, engine); };
    return button;
}

// With x = 0 the buttons start at 21, 151, 281 and so on, edge to edge. Further calls append to
// the same engineButtons, so rows under different parents act as one choice.
void OptionsSystemControl::AddGraphicsEngineButtons(GUIControl* parent, int x, int y) {
    int offset = 0;
    for (const GraphicsEngineChoice& choice : GraphicsEngineChoices()) {
        GUIButton* button = CreateGraphicsEngineButton(choice.name, choice.description, choice.value, x + offset, y,
                                                       EngineWidth);
        parent->AddChild(button, true);
        engineButtons.push_back(button);
        offset += EngineWidth;
    }
}

void OptionsSystemControl::ChooseEngine(GUIButton* chosen, int engine) {
    // The running renderer stays; the start-up picks the stored one.
    StoredOptions().SetEngineBackend(engine);
    window->GetGUI()->ShowMessageBox("Graphics Settings", "Restart Talvrin to apply this change.");
    // Compares buttons, not engine values, so exactly the clicked one ends up toggled, even if it
    // was toggled before.
    for (GUIButton* button : engineButtons)
        button->SetToggled(button == chosen);
}
