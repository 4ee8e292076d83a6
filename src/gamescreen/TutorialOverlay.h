#pragma once
#include "gui/GUIControl.h"
#include "protocol/TutorialStep.h"

#include <deque>

class GUIButton;

// The tutorial's pointer at a control of the interface, on top of every window; the GUI tree owns
// it. The server's steps queue up; the current one points a bobbing arrow with its text at its
// control, highlights its other controls and shows a button ("Next..." or, for the last step,
// "OK") that ends the step. A step whose control does not exist is dropped when it comes to be
// drawn: there is nothing to point at, and the steps behind it would wait for it for ever.
//
// Bounds: at most MaxSteps queued steps; the oldest go first.
class TutorialOverlay : public GUIControl {
public:
    static constexpr size_t MaxSteps = 64;
    static constexpr int ButtonWidth = 105;
    static constexpr int ButtonHeight = 37;

    TutorialOverlay();

    void AddStep(const TutorialStep& step);
    void Draw() override;
    // The Next button's click: the current step's highlights are cleared and the step is done.
    void Next();

    const std::deque<TutorialStep>& GetSteps() const { return steps; }
    GUIButton& GetNextButton() { return *nextButton; }

private:
    GUIControl* Find(int id);

    GUIButton* nextButton;
    std::deque<TutorialStep> steps;
};
