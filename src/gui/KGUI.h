#pragma once

#include "engine/Block.h"
#include "engine/InputSink.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

class GUIButton;
class GUIControl;
class GUITheme;
class KGUI;
class KWindow;

// The id of the button Enter presses, 0 for none, as a window that opens names it: read as the id.
// Several windows may name the same id; each naming notes the window in front that offers a
// button of that id, so that one of them closing can leave Enter to another.
class DefaultButtonId {
public:
    explicit DefaultButtonId(KGUI& owner) : gui(owner) {}
    DefaultButtonId(const DefaultButtonId&) = delete;
    DefaultButtonId& operator=(const DefaultButtonId&) = delete;
    DefaultButtonId& operator=(int32_t named);
    operator int32_t() const { return id; }

private:
    friend class KGUI;
    KGUI& gui;
    int32_t id = 0;
    // The windows that named the id, each once; a window leaves it as it leaves the tree.
    std::vector<const GUIControl*> namers;
};

// A hover rectangle with text, or a tooltip being shown (then possibly a rich tooltip control).
struct TooltipArea {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    std::list<std::string> lines;
    GUIControl* control = nullptr;
};

struct TooltipAreaText {
    int ownerKey = 0;
    int areaKey = 0;
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    std::string text;
};

// The GUI manager: owns the control tree and the theme, routes input into the tree, deletes
// windows that asked to close, shows tooltips and offers one message box of its own.
//
// Input handlers run while the tree is being walked. Controls removed during a walk are unlinked at
// once but deleted only when the outermost walk has ended, so no walk ever touches freed memory.
class KGUI : public Block, public InputSink {
public:
    static constexpr int MessageBoxId = 0x10000;
    static constexpr int MessageBoxTextId = 65537;
    static constexpr int MessageBoxButtonId = 65538;
    static_assert(MessageBoxId > LastRunTimeId, "the message box's ids are fixed ones");

    KGUI();
    ~KGUI() override;
    KGUI(const KGUI&) = delete;
    KGUI& operator=(const KGUI&) = delete;

    void AddControl(GUIControl* control, bool onTop);
    // AddControl for a window that was out of the tree since it was last added, unchanged (see
    // GUIControl::ReturnChild), linked with a node from `nodes` when given and not empty.
    void ReturnControl(GUIControl* control, bool onTop, std::list<GUIControl*>* nodes = nullptr);
    // RemoveControl(control, false) keeping the list node in `nodes` (see GUIControl::SetAside).
    void SetControlAside(GUIControl* control, std::list<GUIControl*>& nodes);

    // An id names, it does not point: controls of different windows share ids, and so may the
    // loose controls a screen keeps in the root beside its windows (the chat line, the book's
    // buttons). A window is a dialog or a menu right under the root. So every look-up here that
    // finds a window by id, to ask whether it is open, close it or queue its removal, finds only
    // a window of the class it names, never a control inside a window nor a loose one; a loose
    // control is found only among the loose ones; anything else is named by the control itself.

    // The window of that id and class (a dialog unless another is named; GUIMenu for a menu), the
    // first in the root's order when several are. Id 0 finds none.
    template <typename Window = GUIDialog> Window* FindWindow(int id) {
        static_assert(std::is_base_of_v<GUIDialog, Window> || std::is_same_v<Window, GUIMenu>,
                      "a window is a dialog or a menu");
        return static_cast<Window*>(FindTopLevel(
            id, [](const GUIControl& control) { return dynamic_cast<const Window*>(&control) != nullptr; }));
    }
    // The window of that id and class that is open and stays, as FindWindow finds it but passing
    // by one that is closing (GUIControl::IsClosing): a window closed by an earlier event of the
    // same pump is gone for every later event, though it goes only after the pump.
    template <typename Window = GUIDialog> Window* FindOpenWindow(int id) {
        static_assert(std::is_base_of_v<GUIDialog, Window> || std::is_same_v<Window, GUIMenu>,
                      "a window is a dialog or a menu");
        return static_cast<Window*>(FindTopLevel(id, [](const GUIControl& control) {
            return dynamic_cast<const Window*>(&control) != nullptr && !control.IsClosing();
        }));
    }
    // A loose control of that id and class, one a screen keeps right under the root and that is no
    // window. Id 0 finds none.
    template <typename Control> Control* FindScreenControl(int id) {
        return static_cast<Control*>(FindTopLevel(id, [](const GUIControl& control) {
            if constexpr (std::is_same_v<Control, GUIControl>)
                return !IsWindowKind(control);
            else
                return !IsWindowKind(control) && dynamic_cast<const Control*>(&control) != nullptr;
        }));
    }
    // A control of the dialog of that id, found as that dialog's FindById finds it; null without
    // the dialog.
    GUIControl* FindIn(int windowId, int id);
    // The button Enter presses for that id: the first of that id under the root's children from
    // the top one down, so the window in front before any behind it, passing by windows that are
    // closing; null when none has one.
    GUIButton* FindDefaultButton(int id);
    // What a window that named its button for Enter does as it closes, before it does: Enter goes
    // back to no button, unless another window has named one since, or another window that named
    // the same id stays open with its button. A namesake in a window that never named it is no
    // stand-in for the button that went.
    void ReleaseDefaultButton(int id);
    // The first control of that id anywhere in the tree, depth first, as a walk would find it: for
    // looking at the tree as it is. It may be a namesake in any window, so it never decides that a
    // window is open nor names what to act on. Id 0, which unnamed controls share, finds the root.
    GUIControl* FindControl(int id);
    // Whether the control lies right under the root, as a window does: one taken out of the tree,
    // or parked, does not.
    bool IsWindow(const GUIControl* control) const;

    // Queues the control for deletion at the next frame: that control and no other, a window or a
    // control inside one. One that leaves the tree before (removed, deleted or set aside, also
    // inside its window) leaves the queue with it. Each control is queued once, so the queue never
    // holds more than the tree.
    void RemoveLater(GUIControl& control);
    // RemoveLater of the dialog of that id, when one is open.
    void RemoveLater(int id);
    // Whether the dialog of that id is queued for removal.
    bool IsRemovalQueued(int id) const;
    // The ids of the queued controls, in order.
    std::list<int32_t> QueuedRemovals() const;
    // The dialog of that id that is closing (its removal queued, or closed to go after the event
    // pump) goes now: one opened again in the same frame is built anew, where adding it would
    // leave the old one to go and take the new one's place.
    void FinishRemoval(int id);
    // What an opener asks first: the window of that id that stays open, null when none. One that
    // is closing goes now (FinishRemoval), so that the opener builds it anew instead of counting
    // it as open and leaving the player with no window.
    template <typename Window = GUIDialog> Window* FindStayingWindow(int id) {
        FinishRemoval(id);
        return FindWindow<Window>(id);
    }
    // Takes the control back from closing: out of the queue, no longer closed, so that it stays,
    // takes input and closes again as any window.
    void CancelRemoval(GUIControl& control);
    // Takes the controls of that subtree out of the queue: they are leaving the tree.
    void DropQueuedUnder(const GUIControl& top);
    void RemoveControl(GUIControl* control, bool deleteIt);
    void ForgetControl(GUIControl* control);
    KGUI* AsGUI() override { return this; }
    // The index by id of the controls in the tree, kept by GUIControl on every way a control
    // joins the tree (IndexSubtree) or leaves it (UnindexSubtree; Unindex for one control deleted
    // while linked) and by GUIControlId when an id changes (Reindex). A subtree set aside to come
    // back (SetAside) stays in it, so that parking and returning a window walk none of its
    // controls: every look-up asks whether what it found lies under what it searched.
    void IndexSubtree(GUIControl& top);
    void UnindexSubtree(GUIControl& top);
    void Unindex(GUIControl& control);
    void Reindex(GUIControl& control, int formerId);
    // The first control of that id (not 0) in the subtree of `top`, a control of the tree.
    GUIControl* FindUnder(GUIControl& top, int id);
    GUIControl* ControlAt(float x, float y);
    GUIControl* WindowAt(float x, float y);
    // The topmost shown window (a child of the root) under the point that is not closing: the one
    // a press there reaches. Null over bare ground. A window lies where any of its shown controls
    // does, as WindowAt finds it, inside its own rectangle or not.
    GUIControl* OpenWindowAt(int x, int y);
    // The same, a closing window counted: its serial, 0 over bare ground.
    int32_t WindowSerialAt(int x, int y) override;
    // Whether the window of that serial is still in the tree, shown and not closing: a window hidden
    // since (the book's buttons as it closes) takes no input.
    bool IsWindowOpen(int32_t serial) const;
    // Whether the window is the one WindowAt finds at the point: no other window lies over it there.
    bool IsWindowOnTopAt(const GUIControl* window, int x, int y);

    // While the game handles a press, a release or a wheel step: every "what lies here" question
    // asked at its point (ControlAt, WindowAt, OpenWindowAt, IsWindowOnTopAt) answers with the
    // window its record found there when the event came (serial 0: none). Later events of the pump
    // may have moved, opened or closed windows there since; the event stays with what it met.
    class RecordedPointer {
    public:
        RecordedPointer(KGUI& gui, int x, int y, int32_t window);
        ~RecordedPointer();
        RecordedPointer(const RecordedPointer&) = delete;
        RecordedPointer& operator=(const RecordedPointer&) = delete;

    private:
        KGUI& gui;
    };
    void Clear();
    void SetTheme(GUITheme* newTheme);
    void Draw();
    void DrawTooltips();

    // Makes the window's GUI manager and hands it to the window, which owns it from then on.
    static KGUI& Install(KWindow& window);

    // Input passes by every control that is closing (GUIControl::IsClosing) and all under it: a
    // window closed by one event of a pump takes none of its later events.
    bool OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseWheel(int delta) override;
    bool OnKeyDown(int key, int character, bool ctrl, bool shift) override;
    // The focus that takes keys (none in a window that is closing), and whether a window that
    // stays open holds the game's bindings.
    KeyboardFacts KeyboardNow() override;
    // Whether the control is queued for removal at the next frame, by itself (not by a parent).
    bool IsQueuedToGo(const GUIControl& control) const;
    // Whether the window, a child of the root, was shown when the GUI last drew: hidden since, the
    // player still sees it until the next frame, and it covers what lies under it.
    bool WasDrawnShown(const GUIControl& window) const;
    int PointerX() const override { return static_cast<int>(mouseX); }
    int PointerY() const override { return static_cast<int>(mouseY); }

    void SetTooltipArea(int ownerKey, int areaKey, float x, float y, float w, float h,
                        const std::list<std::string>& lines);
    void SetTooltipAreaText(TooltipAreaText area);
    void RemoveTooltipArea(int ownerKey, int areaKey);
    void RemoveTooltipAreas(int ownerKey);
    void ClearTooltips();
    void ShowTooltipText(int ownerKey, int areaKey, int x, int y, std::string text);
    void ShowTooltipControl(int ownerKey, int areaKey, int x, int y, GUIControl* control);
    void HideTooltip(int ownerKey, int areaKey);
    void SetControlTooltipsEnabled(bool enabled);

    void ShowMessageBox(std::string title, std::string text);
    void CloseMessageBox();
    static void OnMessageBoxClose(void* context);
    static void DrawMessageBoxPanel(void* context);

    // Deletes a control that has just been unlinked from the tree, or keeps it until the walk ends.
    void DisposeControl(GUIControl* control);

    GUIControl* root;
    GUIMenu* openMenu = nullptr;
    // The last left press fell on the open menu: its release is the menu's to take.
    bool pressedOnOpenMenu = false;
    GUIControl* focus = nullptr;
    GUITheme* theme = nullptr;
    float mouseX = 0;
    float mouseY = 0;
    // How many pointer moves the tree was handed: a window the count did not change for since it
    // was added saw none.
    uint64_t pointerMoves = 0;
    bool arrowKeysToGame = false;
    bool controlTooltipsEnabled = true;
    DefaultButtonId defaultButtonId{*this};
    std::map<std::pair<int, int>, TooltipArea> tooltipAreas;
    std::optional<TooltipArea> currentAreaTooltip;
    std::unique_ptr<TooltipArea> shownTooltip;
    int32_t shownOwnerKey = 0;
    int32_t shownAreaKey = 0;

private:
    class Walk {
    public:
        explicit Walk(KGUI& gui);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        KGUI& gui;
    };

    void UpdateHoverTooltip();
    void DrawTooltip(const TooltipArea& tooltip, int px, int py);
    void DrawTextTooltip(const std::list<std::string>& lines, int px, int py);
    bool ClickDefaultButton(int id);
    // The button of that id the window offers to Enter: neither is closing. Null when none.
    static GUIButton* OfferedButton(GUIControl& window, int id);
    // The window in front offering a button of that id (OfferedButton); null when none does.
    GUIControl* WindowOffering(int id);
    friend class DefaultButtonId;
    // The message box's button as it is made: "Close", closing the box and doing nothing else.
    void MakeCloseButton(GUIButton& button);
    // The focus while it takes keys: not in a window that is closing.
    GUIControl* KeyFocus() const;
    bool MenuTakes(int x, int y) const;

    // Keys that only text boxes and select lists understand: Tab moves the focus between text
    // boxes, Up and Down step a focused list, editing keys change a focused text box and typed
    // text searches a focused list. Without such widgets in the tree they change nothing.
    void MoveFocus();
    void StepFocusedList(int key);
    void EditFocusedTextbox(int key, int character, bool ctrl, bool shift);
    void TypeAheadFocusedList(int key, int character);

    // The indexed controls per id, in no order. One entry per id in use (0 has none), so no more
    // than the controls.
    struct IndexedControls {
        std::vector<GUIControl*> controls;
    };
    using ControlIndex = std::unordered_map<int32_t, IndexedControls>;
    // Spare entries kept for ids coming back, so that a window closed and opened again often
    // neither frees nor allocates them; no more than this many.
    static constexpr size_t MaxSpareEntries = 256;
    void Enter(int id, GUIControl& control);
    void Leave(int id, GUIControl& control);
    // The one control of that id that `inside` says yes to; null when none does, and `several`
    // set when more than one does (or more than MaxAskedControls carry the id), for the caller to
    // pick by the tree's order.
    static constexpr size_t MaxAskedControls = 16;
    template <typename Inside> GUIControl* OnlyOne(int id, Inside inside, bool& several);
    void Join(GUIControl* control, bool onTop, bool returning, std::list<GUIControl*>* nodes);
    // Whether the control is of a window's kind: a dialog or a menu.
    static bool IsWindowKind(const GUIControl& control);
    // The first control right under the root of that id that `is` says yes to. Id 0 finds none.
    GUIControl* FindTopLevel(int id, bool (*is)(const GUIControl& control));
    // The queued dialog of that id.
    std::list<GUIControl*>::const_iterator QueuedWindow(int id) const;
    void Delete(GUIControl* control);

    // Removals to carry out at the next frame, each control at most once (asking again changes
    // nothing), so that a server repeating what queues a removal cannot grow it between frames.
    std::list<GUIControl*> removeQueue;
    // The frame's removals while they are carried out, kept where a control leaving the tree
    // meanwhile can drop its own.
    std::list<GUIControl*> removing;

    // The serials of the root's children shown at the last draw.
    std::vector<int32_t> shownWhenDrawn;

    struct PointerRecord {
        int x = 0;
        int y = 0;
        int32_t window = 0;
    };
    // The record the game is handling (RecordedPointer).
    std::optional<PointerRecord> pointerRecord;
    // Asked at the point of the record being handled: the window it found there, null for none (or
    // one gone from the tree since). No answer for any other point, or with no record at hand.
    std::optional<GUIControl*> RecordedWindowAt(float x, float y) const;
    int walkDepth = 0;
    std::vector<GUIControl*> doomed;
    ControlIndex controlIndex;
    std::vector<ControlIndex::node_type> spareEntries;
};
