#pragma once

#include "gui/GUIControl.h"

struct Texture;

// One row of a popup menu: a command when id is above 0, otherwise a separator line.
struct GUIMenuItem {
    int32_t id = 0;
    bool disabled = false;
    std::string label;
    Texture* icon = nullptr;
    std::function<void(int id)> action;
};

// Popup menu: a column of 20-pixel rows; a left release on a row runs its command. Final, so
// that the GUI knows a menu by its exact type.
class GUIMenu final : public GUIControl {
public:
    GUIMenu() = default;

    void Layout() override;
    void Draw() override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    void AddItem(int id, std::string label, bool enabled, Texture* icon, std::function<void(int)> action);
    int GetItemCount() const;

    void (*menuCallback)(int id, void* context) = nullptr;
    void* menuContext = nullptr;
    std::vector<GUIMenuItem> items;
    int32_t mouseOffsetX = 0;
    int32_t lastMouseY = 0;

private:
    bool RowContains(int row, int py) const;
    bool InsideColumn(int rx) const;
    std::string FitLabel(const std::string& text, int room) const;
};
