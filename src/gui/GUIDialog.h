#pragma once

#include "gui/GUIControl.h"

#include <memory>
#include <optional>

struct GUIDragArea {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

// Movable, resizable, titled window; the topmost one under the mouse captures presses and the wheel.
class GUIDialog : public GUIControl {
public:
    GUIDialog();

    void Measure() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    void SetTitle(std::string title);
    void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
    void CenterOnScreen();
    void Close();
    int32_t EdgeAt(int rx, int ry) const;
    void ResizeTo(int x, int y);
    void SetEdgeCursor(int32_t edges);

    std::string title;
    // Set when the owner draws the title text itself (side windows shorten it and put an icon
    // beside it); the dialog still draws the title bar.
    bool ownerDrawsTitle = false;
    // While the window is open, no key runs a binding of the game: the player types into it.
    bool holdsBindings = false;
    int32_t resizeEdges = 0;
    bool dragging = false;
    bool cursorChanged = false;
    float grabX = 0;
    float grabY = 0;
    float minHeight = 0;
    float maxHeight = 0;
    float minWidth = 0;
    float maxWidth = 0;
    std::optional<GUIDragArea> dragArea;

protected:
    void ForgetOwnInput() override;

private:
    // Expires with the dialog, so a queued close never reaches a dialog that is already gone.
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};
