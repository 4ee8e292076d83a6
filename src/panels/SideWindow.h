#pragma once
#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>

class GUIButton;
class GUIControl;
class GUIDialog;
class GUIScrollbar;
class KFont;
class KGUI;

// Base of the narrow windows that dock into the side columns (minimap, inventory, battle list,
// containers, ...). It is no control itself: it owns a GUIDialog in the GUI root, between
// MinWidth and MaxWidth wide and of a fixed height, with a title bar of up to four small buttons
// (close, minimise, extra, "Loot"), its own title text, an optional icon and a bottom edge; the
// body is built, refreshed, scrolled and drawn by the hooks a concrete window overrides.
//
// The game screen keeps every side window in one list, re-places their title buttons and calls
// InternalUpdate once a frame; the side columns stack the dialogs. The dialog belongs to the GUI
// tree; deleting the window removes it. Main thread only.
class SideWindow {
public:
    static constexpr int MinWidth = 165;
    static constexpr int MaxWidth = 241;
    // A minimised window keeps only its title bar.
    static constexpr int MinimizedHeight = 19;
    static constexpr int TitleButtonSize = 12;
    static constexpr int TitleButtonTop = 4;
    // Title buttons' distances from the dialog's right edge.
    static constexpr int CloseButtonOffset = 16;
    static constexpr int MinimizeOffsetAlone = 16;
    static constexpr int MinimizeOffsetBesideClose = 30;
    static constexpr int ExtraButtonOffset = 44;
    static constexpr int LootButtonOffset = 70;
    static constexpr int LootButtonWidth = 38;
    static constexpr int CloseSprite = 169;
    static constexpr int MinimizeSprite = 891;
    static constexpr int RestoreSprite = 892;
    static constexpr int ExtraSprite = 1734;
    static constexpr int IconSize = 14;
    static constexpr unsigned TitleColour = 0xffaaaaaa;
    // The dialog's place before it is docked: far below the screen, one row of 100 per id.
    static constexpr int ParkingTop = 1000;
    static constexpr int ParkingStep = 100;

    // The window id becomes its dialog's GUI id and picks its parking row.
    explicit SideWindow(int windowId = 0) : windowId(windowId) {}
    virtual ~SideWindow();
    SideWindow(const SideWindow&) = delete;
    SideWindow& operator=(const SideWindow&) = delete;

    // Makes the dialog (GUI id = windowId) in the GUI root: the width held to MinWidth..MaxWidth,
    // resizable in width, the height fixed at the given one. A new window parks at x 0, or at the
    // right screen edge when atRightEdge (new windows go right, or the left column is hidden),
    // each id at its own y far below the screen; then it moves to (x, y) when both are at least
    // 0 (a saved place). Ends with Relayout and InternalInitialize. A parked dialog (see Park) is
    // taken instead of a new one: it gets a new dialog's state and InternalReopen renews the body.
    void Create(KGUI& owner, const std::string& title, int width, int height, int x, int y, bool atRightEdge);
    // Takes the dialog out of the GUI tree and keeps it with its body for the next Create, so that
    // a window closed and opened again is not built anew. The title buttons and the scroll bar
    // leave the dialog, kept aside for their next adds, which take them back as new ones; a
    // minimised window is restored and the icon cleared; until Create the window has no dialog.
    // The body comes back with the colours it left with unless the root's changed meanwhile: only
    // for windows none of whose controls is coloured on its own.
    // Answers whether a dialog was kept (none when it was not in the tree).
    virtual bool Park();
    bool IsParked() const { return parkedDialog != nullptr; }

    // Title buttons at the dialog's top right; each does nothing before Create. The caller sets
    // the close button's action; the minimise button toggles; extra and loot are added once.
    GUIButton* AddCloseButton();
    GUIButton* AddMinimizeButton();
    GUIButton* AddExtraButton();
    // Pulses (the control highlight) when added for a beginner.
    GUIButton* AddLootButton(bool highlight);
    void RemoveLootButton();
    void RemoveExtraButton();
    // Keeps the full title and shows it cut with "..." to the room the title buttons leave.
    void SetTitle(const std::string& title);
    // Minimises (only the title bar stays) or restores the height, the resizability in height and
    // the scroll bar.
    void ToggleMinimized();
    // Restores a saved minimised state right after creation.
    void ApplyMinimized(bool minimized);
    // Runs OnRightClick when the point lies inside the shown dialog (edges included) and no other
    // window lies over it there.
    void HandleRightClick(int x, int y);
    // Re-places the title buttons and the scroll bar after the dialog moved or was resized.
    void LayoutTitleButtons();

    // The dialog while it is in the GUI tree, hidden or not; null otherwise.
    GUIDialog* GetDialog() const;
    // The dialog while it is in the GUI tree and not hidden; null otherwise.
    GUIDialog* ShownDialog() const;
    // The dialog a body is drawn into: shown, not minimised and with graphics; null otherwise.
    GUIDialog* DrawnDialog() const;
    bool IsMinimized() const { return minimized; }
    // Only a window with a minimise button is minimised by anything but its owner, so that the
    // player can restore it.
    bool CanMinimize() const { return minimizeButton != nullptr; }
    // The dialog's height to restore while minimised, else its height.
    int GetRestoredHeight() const;
    int GetWindowId() const { return windowId; }
    const std::string& GetFullTitle() const { return fullTitle; }
    const std::string& GetShownTitle() const { return shownTitle; }

    // Refreshes the body from the stores; the game screen calls it once a frame.
    virtual void InternalUpdate() {}
    // Re-places the body after the dialog's size changed, once in Create, and when the game
    // screen has built its layout.
    virtual void Relayout() {}

    // The scroll bar the wheel turns; null when the window has none. The base places, hides and
    // shows it; the window owns it through its dialog.
    GUIScrollbar* scrollbar = nullptr;
    // Sprite drawn left of the title, 14 by 14; 0 for none.
    int icon = 0;

    // Whether no other window lies over the shown dialog at the point: the GUI's window there is
    // the dialog, or none (on the dialog's right and bottom edges).
    bool IsTopmostAt(int x, int y) const;

protected:
    // Builds the body; once, at the end of Create.
    virtual void InternalInitialize() {}
    // Makes the body of a parked dialog what InternalInitialize leaves in a new one; at the end of
    // Create in its place.
    virtual void InternalReopen() {}
    // Adjusts the scroll bar to the content before each draw; answers the scroll position.
    virtual int UpdateScroll() { return 0; }
    // Told when the window is minimised or restored.
    virtual void SetMinimized(bool value) { minimized = value; }
    // Draws the body; not while minimised.
    virtual void InternalRender() {}
    // A right click inside the shown dialog.
    virtual void OnRightClick(int, int) {}

    // Gives the dialog a new fixed height (kept for the restore while minimised).
    void SetFixedHeight(int height);
    // A scroll bar as a new one is, for the dialog: the one Park kept aside, or a new one.
    GUIScrollbar* TakeScrollbar();
    // Adds a control to the dialog on top, in a list node Park freed when there is one.
    void AddToDialog(GUIControl* control);

    // The dialog the window shows from now on (Create makes one); the GUI's deleting it is seen
    // by GetDialog.
    void SetDialog(GUIDialog* made);

    // Set by the concrete window's constructor.
    int windowId = 0;
    // Set together in Create; dialog only through SetDialog, or by Park and the Create after it.
    KGUI* gui = nullptr;
    GUIDialog* dialog = nullptr;
    GUIButton* closeButton = nullptr;
    GUIButton* minimizeButton = nullptr;
    GUIButton* extraButton = nullptr;
    GUIButton* lootButton = nullptr;

private:
    // Adds the button kept aside for this place, as a new one, or a new one.
    GUIButton* AddTitleButton(GUIButton*& spare, int offset, int width);
    void PlaceTitleButton(GUIButton* button, int offset, int width) const;
    void RemoveTitleButton(GUIButton*& button);
    // Gives a parked dialog the state a new one has.
    void ResetParkedDialog();
    // The dialog's after-draw: relayout on a size change, scroll, title, icon, bottom edge, body.
    void Render();

    // Holds the dialog until the dialog is deleted, which clears it; GetDialog reads only this.
    std::shared_ptr<GUIDialog*> liveDialog;
    int savedHeight = 0;
    int minimizeOffset = MinimizeOffsetAlone;
    int lastWidth = 0;
    int lastHeight = 0;
    bool minimized = false;
    bool wasResizableInHeight = false;
    std::string fullTitle;
    std::string shownTitle;
    // fullTitle as it is cut in this default font for each of the last rooms it was measured in:
    // a window opened again adds its title buttons one by one, each changing the room, and so
    // measures nothing anew. Emptied when the title or the font changes. The program installs
    // its font once at start; a font replaced by another is told apart by its address, as the
    // new one is made before the old one goes.
    struct TitleCut {
        int room = 0;
        std::string shown;
    };
    static constexpr size_t MaxTitleCuts = 4;
    std::array<TitleCut, MaxTitleCuts> titleCuts;
    size_t titleCutCount = 0;
    // The cut a new room replaces once all are taken.
    size_t oldestTitleCut = 0;
    const KFont* measuredFont = nullptr;
    // Out of the GUI tree between Park and Create; owned here meanwhile.
    GUIDialog* parkedDialog = nullptr;
    // Taken out of the dialog by Park, out of every tree until an add takes them back; owned here
    // meanwhile. At most one of each, so they never grow.
    GUIButton* spareClose = nullptr;
    GUIButton* spareMinimize = nullptr;
    GUIButton* spareExtra = nullptr;
    GUIButton* spareLoot = nullptr;
    GUIScrollbar* spareScrollbar = nullptr;
    // The tree's list nodes Park freed (the dialog's, the buttons' and the scroll bar's), for the
    // adds after the next Create. Never more than those six: Park frees no more than were added.
    std::list<GUIControl*> spareNodes;
};
