#pragma once
#include "gui/GUIControl.h"

#include <string>
#include <vector>

class GUIButton;

// The options window's System page: game-field stretching, movement and drawing switches, the
// graphics engine for the next start, the frame-rate box with its presets (the window copies the
// box into the limit every frame) and the consent to crash reports.
class OptionsSystemControl : public GUIControl {
public:
    static constexpr int StretchingId = 174;
    static constexpr int TimerMovementId = 209;
    static constexpr int FloorFadingId = 264;
    static constexpr int SidesteppingId = 319;
    static constexpr int HealthWarningId = 333;
    static constexpr int FpsLimitId = 175;
    static constexpr int CrashReportsId = 370;

    // Builds the page at the origin from Main's settings.
    OptionsSystemControl();

    // A button toggled while the stored engine is engine; a click stores it for the next start.
    GUIButton* CreateGraphicsEngineButton(const std::string& name, const std::string& description, int engine, int x,
                                          int y, int width);
    void AddGraphicsEngineButtons(GUIControl* parent, int x, int y);

    std::vector<GUIButton*> frameRateButtons;
    std::vector<GUIButton*> engineButtons;

private:
    void ChooseEngine(GUIButton* chosen, int engine);
};
