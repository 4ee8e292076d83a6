#pragma once
#include "gui/GUIControl.h"
#include "protocol/TutorialStep.h"

#include <cstdint>
#include <deque>
#include <vector>

class GUIButton;

// The tutorial's pointer at a control of the interface, on top of every window; the GUI tree owns
// it. The server's steps queue up; the current one points a bobbing arrow with its text at its
// control, highlights its other controls and shows a button ("Next..." or, for the last step,
// "OK") that ends the step. A step whose control does not exist is dropped when it comes to be
// drawn: there is nothing to point at, and the steps behind it would wait for it for ever.
//
// The highlights a step set go when it ends, however it ends, and from a control it no longer
// finds.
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
    // A control this overlay highlighted, known by its serial too: the address of one deleted
    // since may have been taken by another.
    struct Lit {
        GUIControl* control;
        int32_t serial;
        bool operator==(const Lit&) const = default;
    };

    GUIControl* Find(int id);
    GUIControl& Root();
    // Clears the highlight of the lit controls that are still in the tree, and forgets them all.
    void Unlight();
    // The current step ends: its highlights go with it.
    void EndStep();

    GUIButton* nextButton;
    std::deque<TutorialStep> steps;
    // At most the ids of one step, so at most 255.
    std::vector<Lit> lit;
    // This frame's found controls, kept to spare an allocation a frame.
    std::vector<Lit> found;
    // The last frame showed the front step with its button, which no click has ended since.
    bool stepShown = false;
};
