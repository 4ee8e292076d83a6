#pragma once

class KGUI;
class KGraphics;

// One of the two columns at the sides of the game view that side windows dock into; the game
// view takes the space between them. The left column may be hidden (width 0), the right one
// never. Docking the side windows comes with them; so far a column paints its strip.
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
    // The column's strip of the screen in the theme's panel background (the skin sprite) and
    // frame.
    void Draw(KGraphics& graphics, const KGUI& gui, int screenWidth, int screenHeight, int skin) const;

    // Set while the player drags the column's inner edge.
    bool dragging = false;

private:
    bool left;
    int width = InitialWidth;
};
