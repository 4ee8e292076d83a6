#pragma once
#include "gui/GUIControl.h"
#include "protocol/TutorialStep.h"

#include <deque>

// The tutorial's pointer at a control of the interface, on top of every window; the GUI tree owns
// it. It queues the server's steps; pointing and drawing come with the beginner aids, so until
// then it shows nothing.
//
// Bounds: at most MaxSteps queued steps; the oldest go first.
class TutorialOverlay : public GUIControl {
public:
    static constexpr size_t MaxSteps = 64;

    void AddStep(const TutorialStep& step) {
        if (steps.size() >= MaxSteps)
            steps.pop_front();
        steps.push_back(step);
    }

    std::deque<TutorialStep> steps;
};
