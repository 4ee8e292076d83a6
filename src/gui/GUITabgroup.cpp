/*
 * Lays out, scrolls and reorders the tabs of a strip. Measure does the central work: it creates
 * the arrow buttons once the tabs overflow, sorts the child list by position and then gives the
 * tabs their slots. A drag starts in OnPress, moves the active tab's rectangle in OnMouseMove, and
 * becomes a new order through the sort in the next Measure. Arrow buttons live in the same child
 * list as the tabs, so the loops pick out tabs with dynamic_cast, while AddTab and GetTab work
 * with the size of the whole list.
 */
#include "gui/GUITabgroup.h"

#include "engine/KGraphics.h"
#include "gui/GUIButton.h"
#include "gui/GUITab.h"
#include "gui/GUITheme.h"
#include "gui/StableMergeSort.h"

#include <cmath>

namespace {
constexpr int ArrowLength = 15;
} // namespace

int GUITabgroup::TabCount() const {
    int count = 0;
    for (GUIControl* child : children) {
        if (dynamic_cast<GUITab*>(child) != nullptr)
            ++count;
    }
    return count;
}

bool GUITabgroup::Overflows() const {
    int length = vertical ? requestedHeight : requestedWidth;
    // With a length of 402 and no end reserve, 400 pixels are usable: four tabs of 100 fit and a
    // fifth overflows.
    return alwaysArrows || TabCount() * tabSize > length - endReserve - 2;
}

void GUITabgroup::AddTab(GUITab* tab) {
    // Beyond the last slot in use, so the next sort keeps the new tab last until Measure gives it
    // its real place. With three children and size 100 it lands at 400, while the third slot
    // starts near 201.
    int along = tabSize * (static_cast<int>(children.size()) + 1);
    if (vertical)
        tab->SetRect(x + 1, y + along, requestedWidth - 2, tabSize);
    else
        tab->SetRect(x + along, y + 1, tabSize, requestedHeight - 2);
    AddChild(tab, true);
    if (activeTab == nullptr)
        SetActiveTab(tab);
}

void GUITabgroup::RemoveTab(GUITab* tab) {
    // Cleared while the tab is still a child. No other tab is activated in its place.
    if (tab == activeTab) {
        tab->active = false;
        activeTab = nullptr;
        // Else a tab that becomes active before the release would follow the mouse.
        dragging = false;
    }
    RemoveChild(tab, true);
    // Tested after the removal so that the tab no longer counts; with alwaysArrows on, the arrows
    // stay.
    if (!Overflows() && arrowsPresent)
        RemoveArrows();
}

void GUITabgroup::RemoveArrows() {
    if (!arrowsPresent)
        return;
    // With the arrows gone, no button would be left to bring scrolled-off tabs back.
    firstShown = 0;
    arrowsPresent = false;
    RemoveChild(previousArrow, true);
    RemoveChild(nextArrow, true);
    previousArrow = nullptr;
    nextArrow = nullptr;
}

GUITab* GUITabgroup::FindTab(const std::string& title) const {
    for (GUIControl* child : children) {
        auto* tab = dynamic_cast<GUITab*>(child);
        if (tab != nullptr && tab->title == title)
            return tab;
    }
    return nullptr;
}

GUITab* GUITabgroup::GetTab(int index) const {
    // Checked first because advancing a list iterator past the end is undefined.
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return dynamic_cast<GUITab*>(*std::next(children.begin(), index));
}

std::list<GUITab*> GUITabgroup::GetTabs() const {
    std::list<GUITab*> tabs;
    for (GUIControl* child : children) {
        if (auto* tab = dynamic_cast<GUITab*>(child))
            tabs.push_back(tab);
    }
    return tabs;
}

// Counts tabs alone, unlike GetTab, so the result may not fit GetTab while arrow buttons are in
// the list.
int GUITabgroup::GetActiveTabIndex() const {
    int index = 0;
    for (GUIControl* child : children) {
        auto* tab = dynamic_cast<GUITab*>(child);
        if (tab == nullptr)
            continue;
        if (tab == activeTab)
            return index;
        ++index;
    }
    return index;
}

void GUITabgroup::SetActiveTab(GUITab* tab) {
    // The old flag is cleared before the new one is set, so passing the tab that is already active
    // leaves it active.
    if (activeTab != nullptr)
        activeTab->active = false;
    activeTab = tab;
    if (tab != nullptr)
        tab->active = true;
}

void GUITabgroup::SetTabSize(int size) {
    tabSize = size;
}
void GUITabgroup::SetEndReserve(int pixels) {
    endReserve = pixels;
}
void GUITabgroup::SetAlwaysArrows(bool on) {
    alwaysArrows = on;
}

void GUITabgroup::SetVertical(bool on) {
    vertical = on;
    PlaceArrows();
}

void GUITabgroup::ScrollTabs(int delta) {
    firstShown += delta;
    // The upper bound comes first: with no tabs it gives -1, which the lower bound then turns into
    // 0.
    if (firstShown > TabCount() - 1)
        firstShown = TabCount() - 1;
    if (firstShown < 0)
        firstShown = 0;
}

void GUITabgroup::ScrollBack(void* group) {
    static_cast<GUITabgroup*>(group)->ScrollTabs(-1);
}
void GUITabgroup::ScrollOn(void* group) {
    static_cast<GUITabgroup*>(group)->ScrollTabs(1);
}

GUIButton* GUITabgroup::MakeArrow(int delta) {
    auto* arrow = new GUIButton;
    AddChild(arrow, true);
    arrow->fillColor = 0;
    // Just the sign of delta matters here; the callbacks fix the step at one tab and cast the
    // context back to this group.
    arrow->clickCallback = delta < 0 ? ScrollBack : ScrollOn;
    arrow->clickContext = this;
    return arrow;
}

void GUITabgroup::PlaceArrows() {
    if (!arrowsPresent)
        return;
    auto place = [](GUIButton* arrow, int ax, int ay, int aw, int ah, int icon) {
        arrow->SetRect(ax, ay, aw, ah);
        arrow->width = aw;
        arrow->height = ah;
        arrow->SetIcon(icon);
    };
    if (vertical) {
        place(previousArrow, x + 1, y + 1, requestedWidth - 2, ArrowLength, arrowIcons.up);
        place(nextArrow, x, y + requestedHeight - 14, requestedWidth - 2, ArrowLength, arrowIcons.down);
    } else {
        place(previousArrow, x + 1, y + 1, ArrowLength, requestedHeight - 2, arrowIcons.left);
        // In a strip 300 wide the arrow covers 284 to 299, leaving one pixel for the frame.
        place(nextArrow, x + requestedWidth - 16, y + 1, ArrowLength, requestedHeight - 2, arrowIcons.right);
    }
}

void GUITabgroup::Measure() {
    GUIControl::Measure();
    if (Overflows() && !arrowsPresent) {
        previousArrow = MakeArrow(-1);
        nextArrow = MakeArrow(1);
        arrowsPresent = true;
    }
    // The arrows are sorted along with the tabs, so they need their positions before the sort.
    PlaceArrows();

    // A tab dragged past the middle of its neighbour changes places with it.
    bool isVertical = vertical;
    // One tab's near edge is compared with the other's middle, so overlapping tabs can each come
    // before the other: at 150 and 101, both 100 wide, 150 < 151 and 101 < 200 both hold. That is
    // no strict weak ordering, so this comparison must not go to std::sort or std::list::sort.
    StableMergeSort(children, [isVertical](const GUIControl* a, const GUIControl* b) {
        if (isVertical)
            return a->y < static_cast<int>(std::trunc(b->y + b->requestedHeight * 0.5));
        return a->x < static_cast<int>(std::trunc(b->x + b->requestedWidth * 0.5));
    });

    int pos = arrowsPresent ? 16 : 1;
    int count = static_cast<int>(children.size());
    int length = vertical ? requestedHeight : requestedWidth;
    // Where the last shown tab may end. A length of 300 with arrows and no reserve gives 284: tabs
    // of 100 starting at 16 and 116 fit, the one at 216 is hidden.
    int limit = length - (arrowsPresent ? ArrowLength : 0) - endReserve - 1;
    int i = 0;
    for (GUIControl* child : children) {
        auto* tab = dynamic_cast<GUITab*>(child);
        if (tab == nullptr)
            continue;
        if (i < firstShown) {
            tab->AddFlags(GUIControlFlag::Hidden);
            // Negative places that still rise with i, so the next sort keeps scrolled-off tabs in
            // order and in front. With five children and size 100 the first two go to -600 and
            // -500.
            int before = (i - count - 1) * tabSize;
            if (vertical)
                tab->SetRect(x + 1, before, requestedWidth - 2, tabSize);
            else
                tab->SetRect(before, y + 1, tabSize, requestedHeight - 2);
        } else {
            bool shown = pos + tabSize <= limit;
            tab->SetFlag(GUIControlFlag::Hidden, !shown);
            // The dragged tab keeps the rectangle from OnMouseMove, yet its slot below stays
            // reserved. Tabs past the limit get places too, which preserves their order in the
            // next sort.
            if (!(shown && tab == activeTab && dragging)) {
                if (vertical)
                    tab->SetRect(x + 1, y + pos, requestedWidth - 2, tabSize);
                else
                    tab->SetRect(x + pos, y + 1, tabSize, requestedHeight - 2);
            }
            pos += tabSize;
        }
        if (vertical) {
            tab->width = requestedWidth - 2;
            tab->height = tabSize;
        } else {
            tab->width = tabSize;
            tab->height = requestedHeight - 2;
        }
        ++i;
    }
}

void GUITabgroup::Draw() {
    DrawThemedFrame(GUIFrameKind::TabStrip, 0);
}

void GUITabgroup::OnPress(int px, int py) {
    for (GUIControl* child : children) {
        auto* tab = dynamic_cast<GUITab*>(child);
        if (tab == nullptr || tab->HasFlag(GUIControlFlag::Hidden))
            continue;
        if (px >= tab->x && py >= tab->y && px < tab->x + tab->requestedWidth &&
            py < tab->y + tab->requestedHeight) {
            SetActiveTab(tab);
            dragging = true;
            break;
        }
    }
    // Keeps the tab from jumping to the pointer: pressed at 130 on a tab at 101 the offset is 29,
    // so moving to 150 puts the tab at 121.
    if (vertical)
        grabOffset = py - (activeTab != nullptr ? activeTab->y : 0);
    else
        grabOffset = px - (activeTab != nullptr ? activeTab->x : 0);
}

void GUITabgroup::ForgetOwnInput() {
    dragging = false;
    grabOffset = 0;
}

void GUITabgroup::OnReleaseInternal(int, int) {
    // The next Measure puts the tab back into a slot.
    dragging = false;
}

void GUITabgroup::OnMouseMove(int px, int py) {
    if (!dragging || activeTab == nullptr)
        return;
    int r = arrowsPresent ? ArrowLength : 0;
    if (vertical) {
        int newY = py - grabOffset;
        if (newY < y + r)
            newY = y + r;
        else if (newY + tabSize > (requestedHeight - 1) + (y - r - endReserve))
            newY = (requestedHeight - 1) + y - r - tabSize - endReserve;
        activeTab->SetRect(x + 1, newY, requestedWidth - 2, tabSize);
    } else {
        int newX = px - grabOffset;
        // Keeps the tab between the arrows and off the end reserve. At x 0, width 300, with arrows
        // and size 100, newX runs from 15 to 184, so the tab ends at 284 at most, the same limit
        // as in Measure.
        if (newX < x + r)
            newX = x + r;
        else if (newX + tabSize > (x - 1) + (requestedWidth - r - endReserve))
            newX = (x - 1) + requestedWidth - r - tabSize - endReserve;
        activeTab->SetRect(newX, y + 1, tabSize, requestedHeight - 2);
    }
}
