#pragma once
#include "gui/GUIControl.h"

#include <list>
#include <string>

class GUIButton;
class GUITab;

// A strip of equally long tabs side by side (or stacked when vertical), one of them active.
// Pressing a tab activates it and drags it along the strip; the strip sorts its tabs by
// position every frame, so dragging reorders them. When the tabs do not fit, two arrow
// buttons at the ends scroll the first shown tab.
class GUITabgroup : public GUIControl {
public:
    GUITabgroup() = default;

    void AddTab(GUITab* tab);
    void RemoveTab(GUITab* tab);
    void RemoveArrows();
    GUITab* FindTab(const std::string& title) const;
    // The child at that position of the child list (arrow buttons count) when it is a tab.
    GUITab* GetTab(int index) const;
    std::list<GUITab*> GetTabs() const;
    // The number of tabs when none is active.
    int GetActiveTabIndex() const;
    void SetActiveTab(GUITab* tab);
    void SetTabSize(int size);
    void SetEndReserve(int pixels);
    void SetAlwaysArrows(bool on);
    void SetVertical(bool on);
    void ScrollTabs(int delta);
    void PlaceArrows();

    void Measure() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    int endReserve = 0;
    bool alwaysArrows = false;
    bool arrowsPresent = false;
    GUIButton* previousArrow = nullptr;
    GUIButton* nextArrow = nullptr;
    bool vertical = false;
    int firstShown = 0;
    int tabSize = 100;
    GUITab* activeTab = nullptr;
    bool dragging = false;
    int grabOffset = 0;

protected:
    void ForgetOwnInput() override;

private:
    bool Overflows() const;
    int TabCount() const;
    GUIButton* MakeArrow(int delta);
    static void ScrollBack(void* group);
    static void ScrollOn(void* group);
};
