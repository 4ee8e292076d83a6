#pragma once
#include <cstdint>

#include "gui/GUIControl.h"

// Vertical scroll bar: an arrow square at each end and a draggable thumb between them.
// Owners place it, set range and page, read `value` and pass wheel turns on with ScrollBy.
class GUIScrollbar : public GUIControl {
public:
    GUIScrollbar();

    void SetValue(int v);
    void ScrollBy(int delta);
    void SetMax(int m);
    int GetMax() const { return maximum; }
    void SetPageSize(int visible, int total);
    void SetStep(int newStep) { step = newStep; }
    void UpdateThumb();
    // 15 pixels wide along the inside of the owner's right edge, one pixel in from its top and
    // bottom, at the owner's requested size.
    void PlaceInsideRightEdge(const GUIControl& owner);
    int GetThumbLength() const;
    // Back to a new scroll bar's state, for an owner that keeps one to use again: the owner sets
    // its step and place again. The id stays: an owner using it again under the same id keeps its
    // entry in the interface's index, one under another sets it.
    void Renew();

    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    int value = 0;
    int maximum = 10;
    int thumbOffset = 0;
    int pageSize = 1;
    int totalSize = 1;
    int grabOffset = 0;
    int step = 16;
    bool draggingThumb = false;
    uint32_t upHeldSince = 0;
    uint32_t downHeldSince = 0;
    uint32_t lastRepeat = 0;

protected:
    void ForgetOwnInput() override;

private:
    int TrackLength() const { return requestedHeight - 2 * requestedWidth; }
    void DrawPart(int px, int py, int pw, int ph, bool pressed, int icon);
};
