#pragma once
#include <list>
#include <memory>
#include <vector>

class KGUI;
class KGraphics;
class SideWindow;

// One of the two columns at the sides of the game view that side windows dock into; the game
// view takes the space between them. Once a frame the column collects the windows whose dialogs
// lie in its strip, sorts them by their tops (a dragged window passes another once its top
// crosses that one's middle), stacks them from the top of the screen without gaps at the
// column's width, and paints the strip below them. The left column may be hidden (width 0), the
// right one never. The windows belong to the game screen; the column only borrows them.
class SideColumn {
public:
    static constexpr int InitialWidth = 165;
    static constexpr int MinWidth = 165;
    static constexpr int MaxWidth = 241;
    // The game view keeps at least this much of the screen's width.
    static constexpr int ViewReserve = 200;

    explicit SideColumn(bool left) : left(left) {}

    bool IsLeft() const { return left; }
    int GetWidth() const { return width; }
    // Clamps to MinWidth..MaxWidth (a left column given 0 or less is hidden instead: width 0),
    // then to at most (screen width - ViewReserve) / 2, which it answers.
    int SetWidth(int value, int screenWidth);
    // Rebuilds the list from the screen's windows, in their order, and sorts it stably: a window
    // belongs when its dialog lies in the strip, or, with takeLeftEdge, when it stands at x 0
    // and is not being dragged. A dragged window is raised above the others.
    void Collect(const std::list<std::unique_ptr<SideWindow>>& all, KGUI& gui, int screenWidth,
                 bool takeLeftEdge);
    // Gives the listed windows the column's width and x and puts them one under the other from
    // the top (a dragged one keeps its y; a hidden one takes no room); answers the total height.
    int Stack(int screenWidth);
    // Stacks, then paints black behind the windows and the theme's panel (the skin sprite) and
    // frame below them.
    void Draw(KGraphics& graphics, const KGUI& gui, int screenWidth, int screenHeight, int skin);
    // Keeps the column within the screen's height: a window that would reach past the bottom goes
    // to the foot of the other column (none when that is hidden) when it fits there whole, else
    // it is minimised, if it can be, and moved when its title bar fits there. The first window
    // stays, as does every window while one of the column is dragged (it settles on release).
    // Answers whether a window moved or shrank; the columns then collect and stack again.
    bool SpillOver(SideColumn* other, int screenWidth, int screenHeight);
    // The height the listed windows take, hidden ones none.
    int StackedHeight() const;
    // Moves every listed window so that its left edge lies at rightX - width.
    void MoveTo(int rightX);
    const std::vector<SideWindow*>& GetWindows() const { return windows; }
    // Drops a window that is about to be deleted from the list.
    void Forget(const SideWindow* window);

    // Set while the player drags the column's inner edge.
    bool dragging = false;

private:
    int StripX(int screenWidth) const { return left ? 0 : screenWidth - width; }

    std::vector<SideWindow*> windows;
    bool left;
    int width = InitialWidth;
};
