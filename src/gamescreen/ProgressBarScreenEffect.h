#pragma once
#include "gamescreen/ScreenEffect.h"

#include <string>

// A boxed bar over the top of the map view that grows to its percent during the first second,
// with a title above and a label with the percent below. Adding it ends every other effect.
class ProgressBarScreenEffect : public ScreenEffect {
public:
    // The percent is limited to 0 to 100.
    ProgressBarScreenEffect(int duration, int delay, int percent, std::string title, std::string label);
    void Draw(KWindow& window, int x1, int y1, int x2, int y2) override;
    bool ClearsOthers() const override { return true; }

    int GetPercent() const { return percent; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetLabel() const { return label; }

private:
    int percent;
    std::string title;
    std::string label;
};
