#include "gamescreen/TutorialOverlay.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/HintArrow.h"

#include <utility>

namespace {

constexpr int ButtonSprite = 12009;
constexpr int ButtonHoverSprite = 12010;
// Arrows at a control wider than half the window point at it from above or below: from below
// when it lies this high.
constexpr int UpperArea = 300;
// The arrow's distance from its control, and the button's from the arrow.
constexpr int Above = 40;
constexpr int Beside = 5;
constexpr int ArrowMiddle = 16;
constexpr int ButtonAside = 50;
constexpr int ButtonBelow = 35;

} // namespace

TutorialOverlay::TutorialOverlay() : nextButton(new GUIButton) {
    nextButton->SetSize(ButtonWidth, ButtonHeight);
    nextButton->normalSprite = ButtonSprite;
    nextButton->hoverSprite = ButtonHoverSprite;
    nextButton->pressedSprite = ButtonHoverSprite;
    nextButton->disabledSprite = ButtonSprite;
    nextButton->onClick = [this](int, int) {
        // Only the step a frame has shown: a second click of the same pump would end the next one
        // unseen.
        if (std::exchange(stepShown, false))
            Next();
    };
    nextButton->AddFlags(GUIControlFlag::Hidden);
    AddChild(nextButton, true);
}

void TutorialOverlay::AddStep(const TutorialStep& step) {
    if (steps.size() < MaxSteps) {
        steps.push_back(step);
        return;
    }
    // The oldest step's record takes the new one, keeping its room.
    TutorialStep record = std::move(steps.front());
    steps.pop_front();
    record = step;
    steps.push_back(std::move(record));
}

// Id 0 is shared by every unnamed control and by the root: it names nothing a step can point at.
GUIControl* TutorialOverlay::Find(int id) {
    return id == 0 ? nullptr : Root().FindById(id);
}

GUIControl& TutorialOverlay::Root() {
    GUIControl* root = this;
    while (root->parent)
        root = root->parent;
    return *root;
}

void TutorialOverlay::Unlight() {
    // Serials are never reused: one still in the tree is the control that was lit, while its
    // address alone may have been taken by another since.
    GUIControl& root = Root();
    for (const Lit& entry : lit)
        if (root.ContainsSerial(entry.serial))
            entry.control->highlighted = false;
    lit.clear();
}

void TutorialOverlay::EndStep() {
    Unlight();
    steps.pop_front();
}

void TutorialOverlay::Next() {
    if (!steps.empty())
        EndStep();
}

void TutorialOverlay::Draw() {
    GUIControl* target = nullptr;
    while (!steps.empty() && !(target = Find(steps.front().target)))
        EndStep();
    stepShown = target && window;
    if (!stepShown) {
        nextButton->AddFlags(GUIControlFlag::Hidden);
        GUIControl::Draw();
        return;
    }
    nextButton->ClearFlags(GUIControlFlag::Hidden);
    const TutorialStep& step = steps.front();
    int half = window->GetWidth() / 2;
    int arrow = target->width >= half ? (target->y < UpperArea ? HintArrowSprite::Up : HintArrowSprite::Down)
                                      : (target->x >= half ? HintArrowSprite::LeftOfPoint : HintArrowSprite::RightOfPoint);
    GUIControl* anchor = target;
    found.clear();
    for (int id : step.highlighted)
        if (GUIControl* control = Find(id)) {
            found.push_back({control, control->serial});
            anchor = control;
        }
    // A control the step no longer finds (another took its id) loses the highlight it was given.
    if (found != lit) {
        Unlight();
        lit = found;
    }
    for (const Lit& entry : lit)
        entry.control->highlighted = true;
    int x = 0;
    int y = 0;
    int buttonX = 0;
    int buttonY = 0;
    switch (arrow) {
    case HintArrowSprite::Down:
        x = static_cast<int>(target->x + target->width * 0.5);
        y = anchor->y - Above;
        buttonX = x + ButtonAside;
        buttonY = y - ButtonBelow;
        break;
    case HintArrowSprite::RightOfPoint:
        x = target->x + target->width + Beside;
        y = static_cast<int>(anchor->y + anchor->height * 0.5 - ArrowMiddle);
        buttonX = x + ButtonAside;
        buttonY = y + ButtonBelow;
        break;
    case HintArrowSprite::Up:
        x = static_cast<int>(target->x + target->width * 0.5);
        y = anchor->y + anchor->height;
        buttonX = x + ButtonAside;
        buttonY = y + ButtonBelow;
        break;
    default:
        x = target->x - Beside;
        y = static_cast<int>(anchor->y + anchor->height * 0.5 - ArrowMiddle);
        buttonX = x - ButtonAside - nextButton->width;
        buttonY = y + ButtonBelow;
        break;
    }
    DrawHintArrow(window, step.text, x, y, arrow, 0);
    nextButton->SetText(steps.size() > 1 ? "Next..." : "OK");
    nextButton->SetPosition(buttonX, buttonY);
    GUIControl::Draw();
}
