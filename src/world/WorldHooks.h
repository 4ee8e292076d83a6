#pragma once
#include "world/Position.h"

#include <functional>
#include <string>

struct MinimapCell;

// The kinds of the one-time monster hints.
inline constexpr const char* EnragedHintKind = "enraged";
inline constexpr const char* EliteHintKind = "elite";

// What the world model asks of the game around it: requests to the server, messages and hints
// for the player, the explored minimap. The game screen fills them; each may stay empty, and an
// empty one does nothing (or answers "no").
struct WorldHooks {
    std::function<void(int direction)> sendWalkStep;
    std::function<void(int direction)> sendTurn;
    std::function<void()> sendSpellCursorCancel;
    // The aimed square relative to the own creature.
    std::function<void(int dx, int dy)> sendSpellCursorCast;
    // A short status message over the game view.
    std::function<void(const std::string& text)> showStatus;
    // A one-time hint about a monster: its kind (one of the two above), two lines and its square.
    std::function<void(const std::string& kind, const std::string& title, const std::string& text, Position where)>
        showMonsterHint;
    std::function<void(const std::string& title)> setWindowTitle;
    // The player is confused: one step in four goes a random way.
    std::function<bool()> isConfused;
    // Ends the click handling's walk to a target or following, before a key step or turn.
    std::function<void()> stopAutoWalk;
    // Closes the book shown over the game view; before every step.
    std::function<void()> closeBook;
    // A press is held and the pointer has left its place: a thing can be dragged from there.
    std::function<bool(int x, int y)> canStartDrag;
    // The attack cursor, over a creature that can be attacked.
    std::function<void()> showAttackCursor;
    // The name is a member of the player's party.
    std::function<bool(const std::string& name)> isPartyMember;
    // The explored minimap cell of a square, or null.
    std::function<const MinimapCell*(int x, int y, int z)> minimapCell;
};

// The options the world reads.
struct WorldSettings {
    bool smoothSidestep = true;
    bool timerMovement = true;
    bool floorFading = true;
    bool seenEnraged = false;
    bool seenElite = false;
    // 0 shows 19 columns, 1 shows 22, anything else 27.
    int screenSize = 2;
    // The hovered item pulses.
    bool hoverAnimations = true;
    // The square under the mouse is framed, and a dragged thing shows where it would drop.
    bool hoverCursor = true;
    // The tooltip describes players, and monsters, under the mouse.
    bool playerTooltips = true;
    bool monsterTooltips = true;
    // Non-zero: animated marker sprites instead of target frames.
    int targetStyle = 0;
    // Alpha of map animations of the player and of everyone else; 0 hides them.
    int playerAnimationOpacity = 255;
    int creatureAnimationOpacity = 255;
    // The colour scheme of health and mana bars ("stat_colors").
    int statColors = 0;
    // The own creature shows a mana bar under its health bar.
    bool manaBar = false;
    // The player's large bars beside the view centre: 0 none, 1 and 2 their two styles; their
    // length in percent of the view's height, and the gap in percent of the room beside them.
    int screenStats = 0;
    int screenStatsSize = 50;
    int screenStatsMargin = 20;
};

// The camera window's switches as the world drawing reads them.
struct CameraFlags {
    // No names, bars, markers, highlights or tooltips, and no own creature.
    bool cameraMode = false;
    bool showOwnCreature = true;
    bool showOwnName = true;
    bool showOtherNames = true;
    // Target markers, square highlights, the hover highlight and tooltips.
    bool showMarkers = true;
    bool showAnimations = true;
};
