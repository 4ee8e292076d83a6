#pragma once

#include "gui/GUIControl.h"

// Static one-line label, optionally after a small icon; by default it sizes itself to its text.
class GUIText : public GUIControl {
public:
    GUIText() = default;

    void Measure() override;
    void Draw() override;

    std::string GetText() const;
    int GetWidth() const;
    void SetAutoSize(bool on);
    void SetIcon(int sprite);
    void SetIconOffset(int offset);
    void FitToText();

    std::string text;
    int32_t icon = 0;
    int32_t iconOffset = 24;
    bool autoSize = true;

private:
    // The height the owner asked for, kept apart from the padded height that sizing stores as the
    // requested height, so padding is added once and not again on every frame.
    int32_t baseHeight = 0;
    int32_t sizedHeight = 0;
};
