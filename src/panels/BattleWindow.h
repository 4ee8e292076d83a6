#pragma once
#include "engine/PixelRect.h"
#include "panels/SideWindow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Creature;
class CreatureActions;
class GUIButton;
class KGraphics;
class KGUI;
class Map;
class Options;
struct Texture;

// The "Battle" side window: one 32-pixel row (portrait, name, health bar) for each creature the
// battle list shows (BattleList), by distance or by health, ascending or descending; two title
// buttons switch the order and keep it in the options. A press on a row attacks its creature, a
// right release follows it, hovering marks it on the map, and the target key steps the attack
// target through the list. Nothing about the creatures is kept: the list is taken from the map
// at every update, drawing and mouse event.
class BattleWindow : public SideWindow {
public:
    static constexpr int WindowId = 381;
    static constexpr int SortButtonId = 390;
    static constexpr int ScrollbarId = 391;
    static constexpr int DirectionButtonId = 393;
    static constexpr int RowHeight = 32;
    static constexpr int MinHeight = 112;
    static constexpr int MaxHeight = 368;
    // Steps of TargetNext.
    static constexpr int FirstTarget = 0;
    static constexpr int PreviousTarget = 1;
    static constexpr int NextTarget = 2;

    BattleWindow(Options& options, CreatureActions& actions, Map& map);

    // Once a frame: the title buttons' places and looks, and the scroll bar's range.
    void InternalUpdate() override;

    std::vector<Creature*> GetSortedCreatures() const;
    // The creature of the row under a screen point; null off the rows, while minimised or when
    // another window lies above the point.
    Creature* CreatureAt(int x, int y) const;
    // The creature of the row under the pointer is marked on the map (0 for none).
    void OnMouseMove(int x, int y);
    // A press on a row attacks its creature.
    void OnClick(int x, int y);
    // A right release on a row follows its creature.
    void FollowAt(int x, int y);
    // Attacks the first listed creature (FirstTarget, or without a target), the one before the
    // target or the one after it, wrapping round, the list scrolling with it.
    void TargetNext(int step);

    int GetOrder() const { return order; }
    bool IsAscending() const { return ascending; }

protected:
    // Builds the title buttons and the scroll bar.
    void InternalInitialize() override;
    void InternalRender() override;

private:
    // A row in view: its creature, its top and where its portrait lies in the capture.
    struct ShownRow {
        Creature* creature = nullptr;
        int top = 0;
        PixelRect portrait;
    };
    // Captures the portraits of the rows from first on, as many as the capture holds (at least
    // one); the end of those captured.
    size_t CapturePortraits(KGraphics& graphics, std::vector<ShownRow>& rows, size_t first);
    // Where the portrait of a row at (rx, ry) is drawn: a creature of a 32-pixel sprite is
    // centred by its picture's size, which moves a small one down and right.
    static PixelRect PortraitRect(Creature& creature, int rx, int ry);
    // Whether any picture of the creature's row at height ry lies between the list's top and
    // bottom: its box, or the portrait or the elite icon, which may hang below the box.
    static bool RowInView(Creature& creature, int ry, const Texture* elite, int top, int bottom);
    // The elite icon, null when the graphics file has none.
    Texture* EliteIcon() const;
    void DrawRow(const ShownRow& row, int rx, int width, Texture* elite);
    int ScrollValue() const;

    Options& options;
    CreatureActions& actions;
    Map& map;
    Creature* hovered = nullptr;
    GUIButton* sortButton = nullptr;
    GUIButton* directionButton = nullptr;
    int order;
    bool ascending;
};
