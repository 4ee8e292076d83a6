#pragma once

#include "gui/GUIControl.h"

// Push button: clicks when a left press and the following left release both land on it.
class GUIButton : public GUIControl {
public:
    GUIButton();

    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    void SetText(std::string text);
    void SetIcon(int sprite);
    int GetIcon() const;
    void SetCornerIcon(int sprite);
    void SetToggled(bool on);
    // Runs the click callback, then the click handler with these coordinates.
    void Click(int atX, int atY);

    void (*clickCallback)(void* context);
    std::function<void(int x, int y)> onClick;
    void* clickContext = nullptr;
    bool pressed = false;
    bool hovered = false;
    bool toggled = false;
    std::string label;
    int32_t icon = 0;
    int32_t cornerIcon = 0;
    int32_t lastMouseX = 0;
    int32_t lastMouseY = 0;

protected:
    void ForgetOwnInput() override;
};
