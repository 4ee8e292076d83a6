#pragma once
#include <string>
#include <vector>

// One step of the tutorial's pointer: the control it points at, the controls it highlights (GUI
// ids) and its text.
struct TutorialStep {
    int target = 0;
    std::vector<int> highlighted;
    std::string text;

    bool operator==(const TutorialStep&) const = default;
};
