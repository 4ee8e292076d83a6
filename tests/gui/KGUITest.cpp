/*
 * Drives a KGUI and its tree of controls through one test window and checks what can be found,
 * what is deleted and when, and which control gets a click or a key. Tests build controls with
 * bare new, put them under the root with AddControl, send input, then compare the tree or the
 * strings that handlers wrote to a shared log. Removals come in two steps: RemoveLater queues them
 * and Draw or FinishRemoval carries them out, while a dialog's Close() ends in the window's
 * ProcessEvents. The parameterised suites change the tree in many ways and hold the lookups by id
 * against a plain walk. The rest covers the message box, the open menu, handlers that change the
 * tree during input, and tooltips.
 */
#include "GuiTestWindow.h"

#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUIText.h"
#include "gui/GUITooltip.h"
#include "gui/KGUI.h"
#include "gui/ModernTheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The click handler keeps a reference to the log and its own copy of the name, so the log must
// outlive the button. It writes the name and the click's coordinates: a button "ok" pressed by
// Enter leaves "ok(-1,-1)", since no mouse position belongs to that click. The caller gets a bare
// pointer and puts it into a tree.
GUIButton* MakeButton(int id, int x, int y, Log& log, const std::string& name) {
    auto* button = new GUIButton;
    button->id = id;
    button->SetRect(x, y, 60, 20);
    button->onClick = [&log, name](int cx, int cy) {
        log.push_back(name + "(" + std::to_string(cx) + "," + std::to_string(cy) + ")");
    };
    return button;
}

GUIDialog* MakeDialog(int id, int x, int y, int w, int h) {
    auto* dialog = new GUIDialog;
    dialog->id = id;
    dialog->SetRect(x, y, w, h);
    return dialog;
}

// The first two rows write "item1" or "item2" to the log; "Trade" has no handler at all. Tests
// that put the menu at y = 10 press at y = 35, which is 25 below its top and falls on the second
// row, "Use". The log is held by reference and must outlive the menu.
GUIMenu* MakeMenu(int x, int y, Log& log) {
    auto* menu = new GUIMenu;
    menu->SetRect(x, y, 100, 66);
    menu->AddItem(1, "Look", true, nullptr, [&log](int id) { log.push_back("item" + std::to_string(id)); });
    menu->AddItem(2, "Use", true, nullptr, [&log](int id) { log.push_back("item" + std::to_string(id)); });
    menu->AddItem(3, "Trade", true, nullptr, nullptr);
    return menu;
}

class KGUITest : public testing::Test {
protected:
    // One frame as the main loop runs it: the pump's deferred calls, then the GUI.
    void Frame() {
        // The pump ends a dialog's Close() and Draw carries out what RemoveLater queued, so one
        // call finishes both kinds of closing.
        test.window.ProcessEvents();
        test.gui.Draw();
    }
    // Draws once between the move and the press but not after the release. A removal that the
    // click queues is therefore still waiting when this returns, and the test needs a Draw of its
    // own to see it done. A removal queued before the call is carried out by the Draw in here.
    void Click(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.Draw();
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
    }

    // Declared ahead of gui, which is just a shorter name for the KGUI inside it.
    GuiTestWindow test;
    KGUI& gui = test.gui;
    Log log;
};

// Looking up id 0 answers the root, so a removal asked for with id 0 must not be taken as one of
// the root. The dialog that is still found after the frame shows that the tree was left alone.
TEST_F(KGUITest, FindControlZeroIsTheRootAndRemoveLaterZeroDeletesNothing) {
    EXPECT_EQ(gui.FindControl(0), gui.root);
    gui.AddControl(MakeDialog(5, 0, 0, 10, 10), true);
    gui.RemoveLater(0);
    gui.Draw();
    EXPECT_NE(gui.FindControl(5), nullptr);
}

TEST_F(KGUITest, FindWindowFindsOnlyWindowsUnderTheRoot) {
    auto* dialog = MakeDialog(5, 0, 0, 10, 10);
    gui.AddControl(dialog, true);
    dialog->AddChild(MakeButton(6, 0, 0, log, "inner"), true);
    auto* later = MakeDialog(9, 0, 0, 10, 10);
    gui.AddControl(later, true);
    EXPECT_EQ(gui.FindWindow(5), dialog);
    EXPECT_EQ(gui.FindWindow(9), later);
    EXPECT_EQ(gui.FindWindow(6), nullptr) << "a control inside a window";
    EXPECT_EQ(gui.FindWindow(0), nullptr) << "the id of unnamed controls";
    // With true the dialog is deleted, not just taken out. The id has to be gone from the lookup
    // at once, with no frame in between.
    gui.RemoveControl(dialog, true);
    EXPECT_EQ(gui.FindWindow(5), nullptr);
}

// FindIn takes the window's id first and the control's second. Both windows hold a button 6, and a
// search from the root would meet the one in window 5 first, so getting the other shows that the
// search starts at window 9. The window itself counts as part of what is searched.
TEST_F(KGUITest, FindInLooksOnlyInsideTheNamedWindow) {
    auto* first = MakeDialog(5, 0, 0, 10, 10);
    gui.AddControl(first, true);
    first->AddChild(MakeButton(6, 0, 0, log, "first's"), true);
    auto* second = MakeDialog(9, 0, 0, 10, 10);
    gui.AddControl(second, true);
    GUIControl* own = MakeButton(6, 0, 0, log, "second's");
    second->AddChild(own, true);
    EXPECT_EQ(gui.FindIn(9, 6), own) << "the same id in an earlier window";
    EXPECT_EQ(gui.FindIn(9, 9), second);
    EXPECT_EQ(gui.FindIn(4, 6), nullptr) << "no such window";
}

// An id names a window only: what finds, removes or asks after a window by id passes over a
// control of that id inside another window, a loose control of the root and a window of
// another class.
TEST_F(KGUITest, LookUpsByIdActOnlyOnAWindowOfTheirClass) {
    auto* first = MakeDialog(5, 0, 0, 10, 10);
    gui.AddControl(first, true);
    GUIControl* inner = MakeButton(9, 0, 0, log, "inner");
    first->AddChild(inner, true);
    GUIControl* loose = MakeButton(9, 0, 0, log, "loose");
    // The third control with id 9 follows below. One lies inside a window, this one is loose under
    // the root, and the last is a menu; none of them is a GUIDialog, which is what FindWindow
    // looks for when no class is named.
    gui.AddControl(loose, false);
    auto* menu = new GUIMenu;
    menu->id = 9;
    gui.AddControl(menu, true);
    EXPECT_EQ(gui.FindWindow(9), nullptr);
    EXPECT_EQ(gui.FindWindow<GUIMenu>(9), menu);
    EXPECT_EQ(gui.FindScreenControl<GUIButton>(9), loose);
    EXPECT_EQ(gui.FindScreenControl<GUIControl>(5), nullptr) << "a window is no loose control";
    EXPECT_EQ(gui.FindIn(9, 9), nullptr);
    // No dialog has id 9 yet, so nothing may be queued. If the id were queued anyway, the next
    // Draw could delete the button, the loose control or the menu in its place.
    gui.RemoveLater(9);
    EXPECT_FALSE(gui.IsRemovalQueued(9));
    EXPECT_TRUE(gui.QueuedRemovals().empty());
    gui.Draw();
    EXPECT_EQ(inner->parent, first);
    EXPECT_EQ(loose->parent, gui.root);
    EXPECT_EQ(gui.openMenu, menu);

    // Now a dialog has the id too, and the same calls act on it alone. FinishRemoval deletes it
    // without waiting for a frame, and the three namesakes must come through untouched.
    auto* dialog = MakeDialog(9, 0, 0, 10, 10);
    gui.AddControl(dialog, true);
    EXPECT_EQ(gui.FindWindow(9), dialog);
    EXPECT_EQ(gui.FindIn(9, 9), dialog);
    gui.RemoveLater(9);
    EXPECT_TRUE(gui.IsRemovalQueued(9));
    gui.FinishRemoval(9);
    EXPECT_EQ(gui.FindWindow(9), nullptr);
    EXPECT_EQ(inner->parent, first);
    EXPECT_EQ(loose->parent, gui.root);
    EXPECT_EQ(gui.openMenu, menu);
}

// The windows' index by id follows every way a window joins or leaves the root: after each
// case's steps, every id finds what a look through the root's windows finds (the first in the
// root's order), and the named window of the case.
struct WindowIndexCase {
    // Used as the test's name by the generator at the end of the instantiation, so it has to be
    // unique among the cases and made of letters and digits without spaces.
    const char* name;
    // Builds and changes the tree; answers the window id 4 should find.
    std::function<GUIControl*(KGUI& gui)> steps;
};

class KGUIWindowIndex : public KGUITest, public testing::WithParamInterface<WindowIndexCase> {};

TEST_P(KGUIWindowIndex, FindsWhatALookThroughTheWindowsFinds) {
    GUIControl* expected = GetParam().steps(gui);
    EXPECT_EQ(gui.FindWindow(4), expected);
    // Ids 1 to 9 cover the ids the cases use. Checking them all, and not just id 4, also catches
    // an entry left behind for a window that has been removed or renumbered.
    for (int id = 1; id <= 9; ++id) {
        GUIControl* first = nullptr;
        // The root's children run from back to front, and the first dialog with the id wins. The
        // cast leaves out menus and plain controls, to match what FindWindow finds when no class
        // is named.
        for (GUIControl* window : gui.root->children)
            if (window->id == id && dynamic_cast<GUIDialog*>(window)) {
                first = window;
                break;
            }
        EXPECT_EQ(gui.FindWindow(id), first) << "id " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, KGUIWindowIndex,
    testing::Values(
        WindowIndexCase{"AddedOnTopAndBelow",
                        [](KGUI& gui) -> GUIControl* {
                            gui.AddControl(MakeDialog(4, 0, 0, 10, 10), true);
                            gui.AddControl(MakeDialog(2, 0, 0, 10, 10), true);
                            auto* below = MakeDialog(4, 0, 0, 10, 10);
                            // Passing false puts the window beneath the others, so it comes before
                            // the older window 4 in the root's children. The lookup has to switch
                            // to it although it was added last.
                            gui.AddControl(below, false);
                            return below;
                        }},
        WindowIndexCase{"RemovedKeptAndAddedAgain",
                        [](KGUI& gui) -> GUIControl* {
                            auto* dialog = MakeDialog(4, 0, 0, 10, 10);
                            gui.AddControl(dialog, true);
                            // With false the dialog leaves the tree but is not deleted. The
                            // pointer stays good and the same dialog can be added again below.
                            gui.RemoveControl(dialog, false);
                            EXPECT_EQ(gui.FindWindow(4), nullptr);
                            gui.AddControl(dialog, true);
                            return dialog;
                        }},
        WindowIndexCase{"ReturnedAfterParking",
                        [](KGUI& gui) -> GUIControl* {
                            auto* dialog = MakeDialog(4, 0, 0, 10, 10);
                            gui.AddControl(dialog, true);
                            gui.RemoveControl(dialog, false);
                            gui.ReturnControl(dialog, true);
                            return dialog;
                        }},
        WindowIndexCase{"DeletedByAQueuedRemoval",
                        [](KGUI& gui) -> GUIControl* {
                            gui.AddControl(MakeDialog(4, 0, 0, 10, 10), true);
                            gui.AddControl(MakeDialog(3, 0, 0, 10, 10), true);
                            // This only queues the id; the Draw after it deletes the window.
                            // Window 3 is there so that the loop in the test can see that a
                            // neighbour keeps its entry.
                            gui.RemoveLater(4);
                            gui.Draw();
                            return nullptr;
                        }},
        WindowIndexCase{"TheFirstOfTwoRemovedLeavesTheSecond",
                        [](KGUI& gui) -> GUIControl* {
                            auto* first = MakeDialog(4, 0, 0, 10, 10);
                            auto* second = MakeDialog(4, 0, 0, 10, 10);
                            gui.AddControl(first, true);
                            gui.AddControl(second, true);
                            EXPECT_EQ(gui.FindWindow(4), first);
                            // Deleting the window that the lookup was answering must uncover the
                            // other one with the same id. Dropping the id altogether would lose
                            // the second window, and keeping the entry would leave a pointer to a
                            // deleted one.
                            gui.RemoveControl(first, true);
                            return second;
                        }},
        WindowIndexCase{"BroughtToFrontAmongTwo",
                        [](KGUI& gui) -> GUIControl* {
                            auto* first = MakeDialog(4, 0, 0, 10, 10);
                            auto* second = MakeDialog(4, 0, 0, 10, 10);
                            gui.AddControl(first, true);
                            gui.AddControl(second, true);
                            // Moves the first window to the end of the root's children, so the
                            // order goes from first, second to second, first. Nothing joins or
                            // leaves the tree here, yet the answer for id 4 has to change.
                            gui.root->BringToFront(first);
                            return second;
                        }},
        WindowIndexCase{"MovedIntoAnotherWindow",
                        [](KGUI& gui) -> GUIControl* {
                            auto* moved = MakeDialog(4, 0, 0, 10, 10);
                            auto* host = MakeDialog(6, 0, 0, 10, 10);
                            gui.AddControl(moved, true);
                            gui.AddControl(host, true);
                            gui.RemoveControl(moved, false);
                            // Still a GUIDialog, but now a child of window 6 and not of the root,
                            // so it no longer counts as a window and id 4 must find none.
                            host->AddChild(moved, true);
                            return nullptr;
                        }},
        WindowIndexCase{"AControlInsideRemovedLeavesItsWindow",
                        [](KGUI& gui) -> GUIControl* {
                            auto* dialog = MakeDialog(4, 0, 0, 10, 10);
                            auto* inner = MakeDialog(5, 0, 0, 10, 10);
                            dialog->AddChild(inner, true);
                            gui.AddControl(dialog, true);
                            // RemoveChild is called on the root although the control lies one
                            // level deeper, inside the dialog. It must take out and delete that
                            // inner control and leave the entry of the window around it as it was.
                            gui.root->RemoveChild(inner, true);
                            return dialog;
                        }},
        WindowIndexCase{"ClearedThenAddedAgain",
                        [](KGUI& gui) -> GUIControl* {
                            gui.AddControl(MakeDialog(4, 0, 0, 10, 10), true);
                            gui.AddControl(MakeDialog(7, 0, 0, 10, 10), true);
                            gui.Clear();
                            EXPECT_EQ(gui.FindWindow(4), nullptr);
                            auto* again = MakeDialog(4, 0, 0, 10, 10);
                            gui.AddControl(again, true);
                            return again;
                        }},
        WindowIndexCase{"AMenuReplacedByAnother",
                        [](KGUI& gui) -> GUIControl* {
                            auto* first = new GUIMenu;
                            first->id = 4;
                            gui.AddControl(first, true);
                            auto* second = new GUIMenu;
                            second->id = 8;
                            // Adding the second menu replaces the first. Neither is a GUIDialog,
                            // so neither id 4 nor id 8 may turn up as a window, before or after
                            // the change.
                            gui.AddControl(second, true);
                            return nullptr;
                        }}),
    [](const testing::TestParamInfo<WindowIndexCase>& info) { return std::string(info.param.name); });

// The index of every control by id follows every way a control joins or leaves the tree, moves
// between windows or changes its id: after each case's steps, every id finds through the GUI,
// and through each window, what a walk through the tree finds (the first depth first).
struct ControlIndexCase {
    const char* name;
    // Builds and changes the tree; answers the control id 4 should find.
    std::function<GUIControl*(KGUI& gui)> steps;
};

class KGUIControlIndex : public KGUITest, public testing::WithParamInterface<ControlIndexCase> {};

// Looks at the control itself first, then at each child's whole subtree in order, and stops at the
// first match; null means that nothing below has the id. It uses no index, which makes it the
// yardstick for FindControl and FindById. The starting control must not be null.
GUIControl* WalkTo(GUIControl* top, int id) {
    if (top->id == id)
        return top;
    for (GUIControl* child : top->children)
        if (GUIControl* found = WalkTo(child, id))
            return found;
    return nullptr;
}

TEST_P(KGUIControlIndex, FindsWhatAWalkThroughTheTreeFinds) {
    GUIControl* expected = GetParam().steps(gui);
    EXPECT_EQ(gui.FindControl(4), expected);
    for (int id = 1; id <= 9; ++id) {
        EXPECT_EQ(gui.FindControl(id), WalkTo(gui.root, id)) << "id " << id;
        // Each window's own lookup is held to the same rule as the one through the GUI, but starts
        // at that window. A control that moved must therefore be gone from its old window and
        // found in its new one.
        for (GUIControl* window : gui.root->children)
            EXPECT_EQ(window->FindById(id), WalkTo(window, id)) << "id " << id << " in window " << window->id;
    }
}

// Takes any control as the parent in spite of the parameter's name, and returns the new child so
// that calls can be nested: Inner(Inner(parked, 4), 5) puts 5 under 4. The id is set before the
// child joins its parent.
GUIControl* Inner(GUIControl* window, int id) {
    auto* inner = new GUIText;
    inner->id = id;
    window->AddChild(inner, true);
    return inner;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, KGUIControlIndex,
    testing::Values(
        ControlIndexCase{"BuiltBeforeTheWindowIsAdded",
                         [](KGUI& gui) -> GUIControl* {
                             auto* dialog = MakeDialog(1, 0, 0, 10, 10);
                             GUIControl* panel = Inner(dialog, 2);
                             GUIControl* inner = Inner(panel, 4);
                             // The subtree 1, 2, 4 is complete before the GUI hears of it. Adding
                             // the top one must make the ids at each depth findable, not just the
                             // window's own.
                             gui.AddControl(dialog, true);
                             return inner;
                         }},
        ControlIndexCase{"AddedToAnOpenWindowAndRemoved",
                         [](KGUI& gui) -> GUIControl* {
                             auto* dialog = MakeDialog(1, 0, 0, 10, 10);
                             gui.AddControl(dialog, true);
                             GUIControl* inner = Inner(dialog, 4);
                             Inner(inner, 5);
                             EXPECT_EQ(gui.FindControl(5), inner->children.front());
                             // Taking out control 4 without deleting it takes control 5, which
                             // hangs below it, out of the lookup as well. Both then belong to the
                             // test, which deletes them together further down.
                             dialog->RemoveChild(inner, false);
                             EXPECT_EQ(gui.FindControl(5), nullptr) << "what lies under the removed one";
                             delete inner;
                             return nullptr;
                         }},
        ControlIndexCase{"DeletedWithItsWindowByAQueuedRemoval",
                         [](KGUI& gui) -> GUIControl* {
                             auto* dialog = MakeDialog(1, 0, 0, 10, 10);
                             gui.AddControl(dialog, true);
                             Inner(dialog, 4);
                             auto* other = MakeDialog(2, 0, 0, 10, 10);
                             gui.AddControl(other, true);
                             // A second control 4, in a window that stays. When window 1 goes with
                             // its own control 4, the lookup has to pass on to this one.
                             GUIControl* kept = Inner(other, 4);
                             gui.RemoveLater(1);
                             gui.Draw();
                             return kept;
                         }},
        ControlIndexCase{"MovedToAnotherWindow",
                         [](KGUI& gui) -> GUIControl* {
                             auto* from = MakeDialog(1, 0, 0, 10, 10);
                             auto* to = MakeDialog(2, 0, 0, 10, 10);
                             gui.AddControl(from, true);
                             gui.AddControl(to, true);
                             GUIControl* moved = Inner(from, 4);
                             Inner(moved, 5);
                             // The move takes two steps with the control out of the tree in
                             // between. Control 5 comes along below it, so its entry must leave
                             // window 1 and join window 2 too, though neither call names it.
                             from->RemoveChild(moved, false);
                             to->AddChild(moved, true);
                             EXPECT_EQ(gui.FindIn(1, 4), nullptr);
                             EXPECT_EQ(gui.FindIn(2, 5), moved->children.front());
                             return moved;
                         }},
        ControlIndexCase{"IdChangedInTheTreeAndOutOfIt",
                         [](KGUI& gui) -> GUIControl* {
                             auto* dialog = MakeDialog(1, 0, 0, 10, 10);
                             gui.AddControl(dialog, true);
                             GUIControl* renamed = Inner(dialog, 3);
                             // A plain assignment to the id of a control in the tree has to move
                             // its entry from 3 to 4; no other call tells the GUI about the
                             // change.
                             renamed->id = 4;
                             EXPECT_EQ(gui.FindControl(3), nullptr);
                             GUIControl* away = Inner(dialog, 5);
                             dialog->RemoveChild(away, false);
                             // Changed while the control is out of the tree, so there is no entry
                             // to move. Once added again it must be found under 6 and not under 5,
                             // the id it left with.
                             away->id = 6;
                             dialog->AddChild(away, true);
                             dialog->id = 7;
                             EXPECT_EQ(gui.FindWindow(7), dialog);
                             EXPECT_EQ(gui.FindWindow(1), nullptr);
                             return renamed;
                         }},
        ControlIndexCase{"IdCopiedFromAnother",
                         [](KGUI& gui) -> GUIControl* {
                             auto* dialog = MakeDialog(4, 0, 0, 10, 10);
                             gui.AddControl(dialog, true);
                             GUIControl* copy = Inner(dialog, 2);
                             // Copies the number alone. For a moment both controls have id 4 and
                             // the dialog comes first in the walk; when the dialog then becomes 3,
                             // the copy must keep its 4 and be the one that is found.
                             copy->id = dialog->id;
                             dialog->id = 3;
                             return copy;
                         }},
        ControlIndexCase{"SharedIdTheFirstDepthFirstThenTheOneLeft",
                         [](KGUI& gui) -> GUIControl* {
                             auto* first = MakeDialog(1, 0, 0, 10, 10);
                             auto* second = MakeDialog(2, 0, 0, 10, 10);
                             gui.AddControl(first, true);
                             gui.AddControl(second, true);
                             GUIControl* later = Inner(second, 4);
                             // Added after the other control 4 but found before it, because its
                             // window comes first under the root: the place in the tree decides,
                             // not the order of joining. Once its window is brought to the front
                             // the other one comes first, and it remains the answer after this one
                             // is deleted.
                             GUIControl* earlier = Inner(first, 4);
                             EXPECT_EQ(gui.FindControl(4), earlier);
                             gui.root->BringToFront(first);
                             EXPECT_EQ(gui.FindControl(4), later);
                             first->RemoveChild(earlier, true);
                             return later;
                         }},
        ControlIndexCase{"ParkedAndReturned",
                         [](KGUI& gui) -> GUIControl* {
                             auto* dialog = MakeDialog(1, 0, 0, 10, 10);
                             gui.AddControl(dialog, true);
                             GUIControl* inner = Inner(dialog, 4);
                             std::list<GUIControl*> nodes;
                             // The list filled here is handed back to ReturnControl. In between,
                             // the dialog and what lies in it exist but must not be found through
                             // the GUI.
                             gui.SetControlAside(dialog, nodes);
                             EXPECT_EQ(gui.FindControl(4), nullptr);
                             gui.ReturnControl(dialog, true, &nodes);
                             return inner;
                         }},
        ControlIndexCase{"ParkedBesideAnOpenWindowOfTheSameIds",
                         [](KGUI& gui) -> GUIControl* {
                             auto* parked = MakeDialog(1, 0, 0, 10, 10);
                             gui.AddControl(parked, true);
                             GUIControl* own = Inner(Inner(parked, 4), 5);
                             std::list<GUIControl*> nodes;
                             gui.SetControlAside(parked, nodes);
                             auto* open = MakeDialog(1, 0, 0, 10, 10);
                             gui.AddControl(open, true);
                             GUIControl* inner = Inner(open, 4);
                             EXPECT_EQ(gui.FindWindow(1), open);
                             EXPECT_EQ(gui.FindControl(5), nullptr) << "what lies under the parked one";
                             EXPECT_EQ(parked->FindById(5), own) << "the parked window finds its own";
                             Inner(parked, 6);
                             EXPECT_EQ(gui.FindControl(6), nullptr) << "added while parked";
                             // A parked window is not in the tree, so the test has to delete it.
                             // Its ids 1 and 4 are also used by the open window, whose entries
                             // must survive this.
                             delete parked;
                             return inner;
                         }},
        ControlIndexCase{"ClearedWhileDestroyHandlersLookIdsUp",
                         [](KGUI& gui) -> GUIControl* {
                             for (int id : {1, 2}) {
                                 auto* dialog = MakeDialog(id, 0, 0, 10, 10);
                                 gui.AddControl(dialog, true);
                                 // Destroy handlers run while Clear is at work. Even in the first
                                 // window's handler neither the other window nor any control 4 may
                                 // be found, so the lookups have to be emptied before the first
                                 // control is destroyed. Otherwise a handler could get hold of a
                                 // control that is about to go.
                                 Inner(dialog, 4)->AddDestroyHandler([&gui] {
                                     EXPECT_EQ(gui.FindControl(4), nullptr);
                                     EXPECT_EQ(gui.FindWindow(2), nullptr);
                                 });
                             }
                             gui.Clear();
                             auto* again = MakeDialog(3, 0, 0, 10, 10);
                             gui.AddControl(again, true);
                             return Inner(again, 4);
                         }}),
    [](const testing::TestParamInfo<ControlIndexCase>& info) { return std::string(info.param.name); });

TEST_F(KGUITest, AddControlGivesTheWindowAndTheRootStyle) {
    // The style is set before the dialog exists, so the dialog can only get it from AddControl.
    // The last value given here is the one it later reports as its text colour.
    gui.root->SetStyleRecursive({14557, 0, 0xff3c3c3c, 0xff0a0a0a, 0, 0xffc8c8c8});
    auto* dialog = MakeDialog(5, 0, 0, 10, 10);
    gui.AddControl(dialog, true);
    EXPECT_EQ(dialog->window, &test.window);
    EXPECT_EQ(gui.root->window, &test.window);
    EXPECT_EQ(dialog->textColor, 0xffc8c8c8u);
}

TEST_F(KGUITest, RemoveLaterThenReopenWithinOneFrameKeepsTheNewWindow) {
    gui.AddControl(MakeDialog(7, 0, 0, 10, 10), true);
    gui.RemoveLater(7);
    // Deletes the window directly while its id is still queued. The queued 7 must go with it, or
    // the Draw below would delete the reopened window, which has the same id.
    gui.RemoveControl(gui.FindControl(7), true);
    auto* reopened = MakeDialog(7, 0, 0, 10, 10);
    gui.AddControl(reopened, true);
    gui.Draw();
    EXPECT_EQ(gui.FindControl(7), reopened);
}

TEST_F(KGUITest, FindOpenWindowPassesByWindowsClosingInThisPump) {
    test.OpenNativeWindow();
    auto* queued = MakeDialog(7, 0, 0, 10, 10);
    gui.AddControl(queued, true);
    auto* closed = MakeDialog(8, 0, 0, 10, 10);
    gui.AddControl(closed, true);
    EXPECT_EQ(gui.FindOpenWindow(7), queued);
    EXPECT_EQ(gui.FindOpenWindow<GUIMenu>(7), nullptr) << "of its class only";
    gui.RemoveLater(7);
    closed->Close();
    // Neither window has been deleted yet. One waits in the removal queue and the other for the
    // pump, and FindOpenWindow must skip both kinds, while FindWindow still answers the one that
    // is closing.
    EXPECT_EQ(gui.FindOpenWindow(7), nullptr);
    EXPECT_EQ(gui.FindOpenWindow(8), nullptr);
    EXPECT_EQ(gui.FindWindow(8), closed) << "still there until the pump ends, and nothing is finished early";
    // Opened again beside the one that goes, the new one is the open one.
    auto* reopened = MakeDialog(8, 0, 0, 10, 10);
    gui.AddControl(reopened, true);
    // The closing window 8 is still under the root and comes before this one, so the search must
    // not stop at the first match by id but go on to one that stays open.
    EXPECT_EQ(gui.FindOpenWindow(8), reopened);
    Frame();
    EXPECT_EQ(gui.FindOpenWindow(8), reopened);
    EXPECT_EQ(gui.FindWindow(7), nullptr);
}

// A window lies where its shown controls lie, inside its own rectangle or not (a button beside
// an overlay of no size), as far as its clip lets them show; one closing still covers the point
// but takes no press there.
TEST_F(KGUITest, AWindowLiesWhereItsShownControlsLie) {
    // Given no rectangle of its own, so whatever it covers comes from the controls inside it. The
    // button covers 100 to 160 across and 100 to 120 down, which is where the point (110, 110)
    // falls.
    auto* overlay = new GUIControl;
    gui.AddControl(overlay, true);
    auto* button = new GUIButton;
    button->SetRect(100, 100, 60, 20);
    overlay->AddChild(button, true);
    auto* hidden = new GUIButton;
    hidden->SetRect(200, 100, 60, 20);
    hidden->AddFlags(GUIControlFlag::Hidden);
    overlay->AddChild(hidden, true);
    auto* clipped = MakeDialog(8, 300, 0, 50, 50);
    clipped->SetClipRect(300, 0, 350, 50);
    gui.AddControl(clipped, false);
    auto* beyondClip = new GUIButton;
    // Begins at x = 400 while the window's clip ends at 350. The control is not hidden, yet none
    // of it can show, so the point (410, 10) must belong to no window.
    beyondClip->SetRect(400, 0, 20, 20);
    clipped->AddChild(beyondClip, true);
    gui.Draw();
    struct Case {
        const char* name;
        int x, y;
        // Null stands for a point that no window covers; the serial expected there is 0.
        GUIControl* window;
    };
    const Case cases[] = {
        {"on the button beside the overlay", 110, 110, overlay},
        {"on a hidden button", 210, 110, nullptr},
        {"on the clipped window's face", 310, 10, clipped},
        {"on its control outside its clip", 410, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gui.OpenWindowAt(c.x, c.y), c.window);
        EXPECT_EQ(gui.WindowSerialAt(c.x, c.y), c.window ? c.window->serial : 0);
    }
    // Queued by reference, as the overlay was never given an id. From here on the two lookups
    // differ: OpenWindowAt no longer answers it, while WindowSerialAt still does until it is
    // deleted.
    gui.RemoveLater(*overlay);
    EXPECT_EQ(gui.OpenWindowAt(110, 110), nullptr);
    EXPECT_EQ(gui.WindowSerialAt(110, 110), overlay->serial);
}

TEST_F(KGUITest, QueuingAnIdTwiceDeletesOneControlThenFindsNothing) {
    auto* dialog = MakeDialog(7, 0, 0, 10, 10);
    gui.AddControl(dialog, true);
    auto* other = MakeDialog(8, 0, 0, 10, 10);
    gui.AddControl(other, true);
    gui.RemoveLater(7);
    // The same window again, this time by reference and not by id. Both forms must end in one
    // queue entry: a second 7 would be looked for again after the dialog is gone.
    gui.RemoveLater(*dialog);
    EXPECT_EQ(gui.QueuedRemovals(), std::list<int32_t>{7}) << "queued once";
    EXPECT_TRUE(gui.IsRemovalQueued(7));
    EXPECT_FALSE(gui.IsRemovalQueued(8));
    gui.Draw();
    EXPECT_FALSE(gui.IsRemovalQueued(7)) << "gone with the frame";
    EXPECT_EQ(gui.FindControl(7), nullptr);
    EXPECT_EQ(gui.FindControl(8), other);
}

// A window queued for removal that leaves the tree another way takes its queued id with it: what
// the queue deletes afterwards is never another control of that id, such as a button of the same
// id in another window.
struct LeavingCase {
    // May contain spaces, since the name generator below turns them into underscores.
    const char* name;
    // Must take the queued window out of the tree and see to it that it is deleted. Window 5 has
    // to be under the root again afterwards, as the test then looks for the button inside it.
    std::function<void(KGUI& gui, GUIControl& queued)> leave;
};

class KGUIQueuedWindowLeaving : public KGUITest, public testing::WithParamInterface<LeavingCase> {};

TEST_P(KGUIQueuedWindowLeaving, TakesItsQueuedIdWithIt) {
    auto* other = MakeDialog(5, 0, 0, 100, 100);
    gui.AddControl(other, true);
    GUIControl* sameId = MakeButton(7, 0, 0, log, "same id");
    other->AddChild(sameId, true);
    auto* queued = MakeDialog(7, 0, 0, 10, 10);
    gui.AddControl(queued, true);
    gui.RemoveLater(7);
    GetParam().leave(gui, *queued);
    EXPECT_FALSE(gui.IsRemovalQueued(7));
    // Tries both ways in which a leftover entry could be carried out, at once and with the frame.
    // If id 7 were still queued, either could hit the button with the same id in window 5.
    gui.FinishRemoval(7);
    gui.Draw();
    EXPECT_EQ(gui.FindControl(7), sameId);
    EXPECT_EQ(sameId->parent, other);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KGUIQueuedWindowLeaving,
    testing::Values(LeavingCase{"removed", [](KGUI& gui, GUIControl& queued) { gui.RemoveControl(&queued, true); }},
                    LeavingCase{"deleted by a parent",
                                [](KGUI& gui, GUIControl& queued) { gui.root->RemoveChild(&queued, true); }},
                    LeavingCase{"taken out",
                                [](KGUI& gui, GUIControl& queued) {
                                    gui.RemoveControl(&queued, false);
                                    // RemoveControl with false leaves the window in the caller's
                                    // hands, so it is deleted here.
                                    delete &queued;
                                }},
                    LeavingCase{"set aside",
                                [](KGUI& gui, GUIControl& queued) {
                                    std::list<GUIControl*> nodes;
                                    gui.SetControlAside(&queued, nodes);
                                    delete &queued;
                                }},
                    LeavingCase{"cleared with the rest",
                                [](KGUI& gui, GUIControl&) {
                                    GUIControl* other = gui.FindWindow(5);
                                    // Takes window 5 out before Clear and puts it back afterwards,
                                    // because Clear deletes what is under the root. Without this
                                    // the button that the test checks at the end would be gone for
                                    // a reason that has nothing to do with the queue.
                                    gui.RemoveControl(other, false);
                                    gui.Clear();
                                    gui.AddControl(other, true);
                                }}),
    [](const testing::TestParamInfo<LeavingCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Adding a control calls off the queued removal of that control alone: a namesake added to the
// root meanwhile leaves the queued window to go.
TEST_F(KGUITest, ANamesakeAddedLeavesAQueuedWindowToGo) {
    struct Case {
        const char* name;
        // A function and not a ready control, so that each namesake is created when its round
        // begins and then passed to the GUI.
        std::function<GUIControl*()> make;
    };
    const Case cases[] = {
        {"a loose control", [this] { return MakeButton(7, 0, 0, log, "namesake"); }},
        {"a menu",
         [] {
             auto* menu = new GUIMenu;
             menu->id = 7;
             return menu;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* queued = MakeDialog(7, 0, 0, 10, 10);
        bool gone = false;
        // Notes the deletion in a local flag, so the test need not touch the pointer afterwards. A
        // lookup by id alone could not tell the queued window from its namesake.
        queued->AddDestroyHandler([&gone] { gone = true; });
        gui.AddControl(queued, true);
        gui.RemoveLater(7);
        GUIControl* namesake = c.make();
        gui.AddControl(namesake, false);
        gui.Draw();
        EXPECT_TRUE(gone);
        EXPECT_EQ(namesake->parent, gui.root);
        // Deletes the namesake, so that the next round starts without any control 7.
        gui.Clear();
    }
}

// A control set aside inside its window, as a side window parks its title buttons before its
// dialog, leaves the removal queue as it leaves the tree: it comes back as a new one.
TEST_F(KGUITest, AControlSetAsideInsideItsWindowLeavesTheRemovalQueue) {
    auto* dialog = MakeDialog(5, 0, 0, 100, 100);
    gui.AddControl(dialog, true);
    GUIButton* button = MakeButton(8, 0, 0, log, "title button");
    dialog->AddChild(button, true);
    // By reference, because RemoveLater with an id passes over controls inside a window.
    gui.RemoveLater(*button);
    std::list<GUIControl*> nodes;
    // The button is parked first, then the dialog around it, both through the same list. They
    // return the other way round: the dialog goes back under the root before the button is added
    // to it again. If the button's queue entry had lasted through this, the Draw would delete it.
    dialog->SetAside(button, nodes);
    gui.SetControlAside(dialog, nodes);
    gui.ReturnControl(dialog, true, &nodes);
    dialog->AddChild(button, true, nodes);
    gui.Draw();
    EXPECT_EQ(button->parent, dialog);
    EXPECT_EQ(gui.FindIn(5, 8), button);
}

TEST_F(KGUITest, AControlQueuedInsideAWindowGoesWithTheWindowAndIsNotLookedForAgain) {
    auto* dialog = MakeDialog(5, 0, 0, 100, 100);
    gui.AddControl(dialog, true);
    GUIButton* inner = MakeButton(7, 0, 0, log, "inner");
    dialog->AddChild(inner, true);
    gui.RemoveLater(*inner);
    gui.RemoveLater(5);
    // Deletes the dialog together with the button inside it, which has a queue entry of its own.
    // That entry must go as well, or the next frame would look for id 7 and find the button of the
    // new window.
    gui.FinishRemoval(5);
    auto* later = MakeDialog(6, 0, 0, 100, 100);
    gui.AddControl(later, true);
    GUIControl* laterInner = MakeButton(7, 0, 0, log, "later inner");
    later->AddChild(laterInner, true);
    gui.Draw();
    EXPECT_EQ(gui.FindControl(7), laterInner);
}

TEST_F(KGUITest, RemovalsForgetTheFocusEvenDeepInASubtree) {
    auto* dialog = MakeDialog(7, 0, 0, 10, 10);
    auto* inner = new GUIControl;
    gui.AddControl(dialog, true);
    dialog->AddChild(inner, true);
    // The focus is a plain pointer to a control two levels below the root, and it is the window
    // above it that gets deleted. Unless the removal looks through the whole subtree, the pointer
    // would outlive its control.
    gui.focus = inner;
    gui.RemoveLater(7);
    gui.Draw();
    EXPECT_EQ(gui.focus, nullptr);
}

TEST_F(KGUITest, MouseMoveAfterRemovalsUpdatesHover) {
    auto* button = MakeButton(3, 10, 10, log, "b");
    gui.AddControl(button, true);
    gui.AddControl(MakeDialog(7, 0, 0, 100, 100), true);
    gui.OnMouseMove(20, 15);
    // Wiped by hand, so that the 20 expected below can only come from a position sent again during
    // Draw. Until then dialog 7 lies over the button at the point (20, 15).
    button->lastMouseX = 0;
    gui.RemoveLater(7);
    gui.Draw();
    EXPECT_EQ(button->lastMouseX, 20) << "the last position is sent again after removals";
}

TEST_F(KGUITest, WheelActsAtTheLastMousePosition) {
    struct Wheel : GUIControl {
        int turns = 0;
        void OnScroll(int delta) override { turns += delta; }
    };
    auto* wheel = new Wheel;
    wheel->SetRect(100, 100, 50, 50);
    // No frame is drawn in this test, so the size is set directly as well as through the requested
    // rectangle.
    wheel->width = wheel->height = 50;
    gui.AddControl(wheel, true);
    // The mouse has not moved yet, so there is no position over the control and the turn is lost.
    // After the move to (120, 120), inside 100 to 150 both ways, two turns of 1 add up to 2.
    gui.OnMouseWheel(1);
    EXPECT_EQ(wheel->turns, 0);
    gui.OnMouseMove(120, 120);
    gui.OnMouseWheel(1);
    gui.OnMouseWheel(1);
    EXPECT_EQ(wheel->turns, 2);
}

TEST_F(KGUITest, KeysGoToTheFocusUnlessItIsHidden) {
    struct Keys : GUIControl {
        std::vector<int> keys;
        void OnKeyDown(int key) override { keys.push_back(key); }
    };
    auto* keys = new Keys;
    gui.AddControl(keys, true);
    // Sent without a focus, so it reaches nobody. The second key comes while the control has the
    // focus and is visible, the third after it was hidden, which leaves 0x62 alone in the list.
    gui.OnKeyDown(0x61, 0x61, false, false);
    gui.focus = keys;
    gui.OnKeyDown(0x62, 0x62, false, false);
    keys->AddFlags(GUIControlFlag::Hidden);
    gui.OnKeyDown(0x63, 0x63, false, false);
    EXPECT_EQ(keys->keys, (std::vector<int>{0x62}));
}

// Flags for the button and for the dialog around it are kept apart, as either one must be enough
// to stop the click. Zero adds no flag.
struct EnterCase {
    const char* name;
    uint32_t buttonFlags;
    uint32_t parentFlags;
    bool clicks;
};

// GoogleTest picks this up by its name and parameter type and prints the case's name in messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const EnterCase& c, std::ostream* out) {
    *out << c.name;
}

class KGUIEnter : public KGUITest, public testing::WithParamInterface<EnterCase> {};

TEST_P(KGUIEnter, ClicksTheDefaultButtonOnlyWhenThePlayerCouldClickIt) {
    const EnterCase& c = GetParam();
    auto* dialog = MakeDialog(9, 0, 0, 200, 100);
    gui.AddControl(dialog, true);
    auto* button = MakeButton(10, 10, 30, log, "ok");
    int plainClicks = 0;
    // The button has two handlers, this counting one and the logging one from MakeButton. Enter
    // must run both once or neither, which the two expectations at the end check.
    button->clickCallback = [](void* context) { ++*static_cast<int*>(context); };
    button->clickContext = &plainClicks;
    dialog->AddChild(button, true);
    button->AddFlags(c.buttonFlags);
    dialog->AddFlags(c.parentFlags);
    gui.defaultButtonId = 10;

    gui.OnKeyDown(13, 13, false, false);
    EXPECT_EQ(plainClicks, c.clicks ? 1 : 0);
    EXPECT_EQ(log, c.clicks ? Log{"ok(-1,-1)"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(Cases, KGUIEnter,
                         testing::Values(EnterCase{"Enabled", 0, 0, true},
                                         EnterCase{"Disabled", GUIControlFlag::Disabled, 0, false},
                                         EnterCase{"Hidden", GUIControlFlag::Hidden, 0, false},
                                         EnterCase{"InDisabledWindow", 0, GUIControlFlag::Disabled, false},
                                         EnterCase{"InHiddenWindow", 0, GUIControlFlag::Hidden, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through three ways of having nothing to click: no default set, an id that belongs to a
// dialog and not a button, and an id that no control has. It has no expectations of its own and
// passes when each key press returns.
TEST_F(KGUITest, EnterWithoutADefaultButtonOrWithANonButtonClicksNothing) {
    gui.AddControl(MakeDialog(10, 0, 0, 10, 10), true);
    gui.OnKeyDown(13, 13, false, false);
    gui.defaultButtonId = 10;
    gui.OnKeyDown(13, 13, false, false);
    gui.defaultButtonId = 11;
    gui.OnKeyDown(13, 13, false, false);
}

// The three accessors look their control up afresh on each call and give null once the box is
// gone, so no test holds on to a stale pointer through them. Close() returns the button and closes
// nothing; calling through it needs an open box.
class KGUIMessageBox : public KGUITest {
protected:
    GUIDialog* Box() { return dynamic_cast<GUIDialog*>(gui.FindControl(KGUI::MessageBoxId)); }
    GUIText* Text() { return dynamic_cast<GUIText*>(gui.FindControl(KGUI::MessageBoxTextId)); }
    GUIButton* Close() { return dynamic_cast<GUIButton*>(gui.FindControl(KGUI::MessageBoxButtonId)); }
};

TEST_F(KGUIMessageBox, IsShownCentredWithItsTextAndCloseButton) {
    gui.ShowMessageBox("Connecting", "Please wait.");
    ASSERT_NE(Box(), nullptr);
    ASSERT_NE(Text(), nullptr);
    ASSERT_NE(Close(), nullptr);
    EXPECT_EQ(Box()->title, "Connecting");
    // The box is centred in a window of 800 by 600. It is 270 wide, so its left edge is 400 - 135
    // = 265, and its top is 300 - 100 = 200. The button's place is given in window coordinates
    // too: 265 + 85 = 350 and 200 + 65 = 265.
    EXPECT_EQ(Box()->x, 800 / 2 - 135);
    EXPECT_EQ(Box()->y, 600 / 2 - 100);
    EXPECT_EQ(Box()->requestedWidth, 270);
    EXPECT_EQ(Text()->text, "Please wait.");
    EXPECT_EQ(Text()->parent, Box());
    EXPECT_EQ(Close()->label, "Close");
    EXPECT_EQ(Close()->x, 265 + 85);
    EXPECT_EQ(Close()->y, 200 + 65);
    EXPECT_EQ(gui.root->children.back(), Box());
}

TEST_F(KGUIMessageBox, IsReplacedBroughtToFrontAndItsButtonEnabled) {
    gui.ShowMessageBox("First", "One");
    GUIDialog* box = Box();
    // The box is put into a state that the next message must undo in part: its button is disabled,
    // another window lies in front and it has been moved by 100. Showing the second message
    // enables the button and brings the box forward.
    Close()->AddFlags(GUIControlFlag::Disabled);
    gui.AddControl(MakeDialog(4, 0, 0, 10, 10), true);
    box->MoveBy(-100, 0);

    gui.ShowMessageBox("Second", "Two");
    EXPECT_EQ(Box(), box) << "there is only ever one message box";
    EXPECT_EQ(box->title, "Second");
    EXPECT_EQ(Text()->text, "Two");
    // Measured from where the box is now. 135 is half of its 270 width, so the text has to follow
    // a box that was moved.
    EXPECT_EQ(Text()->x, box->x + 135);
    EXPECT_EQ(Text()->y, box->y + 35);
    EXPECT_FALSE(Close()->HasFlag(GUIControlFlag::Disabled));
    EXPECT_EQ(gui.root->children.back(), box);
    int boxes = 0;
    for (GUIControl* child : gui.root->children) {
        boxes += child->id == 0x10000;
    }
    EXPECT_EQ(boxes, 1);
}

TEST_F(KGUIMessageBox, ClosesThroughItsButton) {
    gui.ShowMessageBox("Title", "Text");
    gui.Draw();
    // Click draws before the press and not after the release, so the removal that the button
    // queues has not been carried out yet when it returns.
    Click(Close()->x + 5, Close()->y + 5);
    EXPECT_NE(Box(), nullptr) << "removal waits for the next frame";
    gui.Draw();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(gui.FindControl(KGUI::MessageBoxTextId), nullptr);
}

TEST_F(KGUIMessageBox, DisabledCloseButtonDoesNotClickUntilEnabledAgain) {
    gui.ShowMessageBox("Title", "Text");
    gui.Draw();
    Close()->AddFlags(GUIControlFlag::Disabled);
    Click(Close()->x + 5, Close()->y + 5);
    // Enter is a second way to press the same button, and the disabled flag has to stop it as well
    // as the mouse.
    gui.OnKeyDown(13, 13, false, false);
    gui.Draw();
    EXPECT_NE(Box(), nullptr);

    gui.ShowMessageBox("Title", "Done");
    Click(Close()->x + 5, Close()->y + 5);
    gui.Draw();
    EXPECT_EQ(Box(), nullptr);
}

// "Close" held while the server's next message takes over the box (an update offer turns its button
// into "Patch"): the release presses nothing, and the new message stays to be read.
TEST_F(KGUIMessageBox, AButtonHeldWhenTheBoxIsReusedDoesNotClickOnRelease) {
    gui.ShowMessageBox("Notice", "The server restarts soon.");
    gui.Draw();
    // Read while the first message is up and used again after the second has taken over the box,
    // so press, release and the later click all happen at the same point.
    const int x = Close()->x + 5;
    const int y = Close()->y + 5;
    gui.OnMouseMove(x, y);
    gui.Draw();
    gui.OnMouseDown(x, y, 0);

    gui.ShowMessageBox("New Version", "A new version will be downloaded.");
    Close()->SetText("Patch");
    // Replaces the handler while the mouse button is still down. If the press begun under the
    // first message still counted, the release would run this one and "patch" would be in the log.
    Close()->onClick = [this](int, int) { log.push_back("patch"); };
    gui.OnMouseUp(x, y, 0);
    gui.Draw();
    EXPECT_TRUE(log.empty()) << "the player never pressed \"Patch\"";
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Text()->text, "A new version will be downloaded.");

    Click(x, y);
    EXPECT_EQ(log, (Log{"patch"})) << "a fresh press does";
}

TEST_F(KGUIMessageBox, EnterPressesCloseEvenWhenAnotherButtonIsTheDefault) {
    auto* login = MakeButton(20, 0, 0, log, "login");
    gui.AddControl(login, true);
    gui.defaultButtonId = 20;
    gui.ShowMessageBox("Title", "Text");
    // The first Enter goes to the box although button 20 is the default; the Draw then removes the
    // box. The second Enter finds no box and reaches the login button, which is why the log is
    // empty until then.
    gui.OnKeyDown(13, 13, false, false);
    gui.Draw();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(log.empty());
    gui.OnKeyDown(13, 13, false, false);
    EXPECT_EQ(log, (Log{"login(-1,-1)"}));
}

// A message shown while the box waits for its removal (Enter pressed its button in the same pump)
// gets a box of its own, which the frame keeps; Enter meanwhile finds no open box to press.
TEST_F(KGUIMessageBox, AMessageShownWhileTheBoxIsClosingStaysAfterTheFrame) {
    auto* login = MakeButton(20, 0, 0, log, "login");
    gui.AddControl(login, true);
    gui.defaultButtonId = 20;
    gui.ShowMessageBox("First", "One");
    gui.Draw();
    EXPECT_TRUE(gui.OnKeyDown(13, 13, false, false));
    EXPECT_TRUE(gui.OnKeyDown(13, 13, false, false)) << "the closing box is gone: Enter presses the default";
    EXPECT_EQ(log, (Log{"login(-1,-1)"}));
    // The first box still waits in the removal queue under the same id. Reusing it would lose the
    // new text with the next Draw, so the new message needs a box that the queue entry does not
    // touch.
    gui.ShowMessageBox("Second", "Two");
    gui.Draw();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->title, "Second");
    EXPECT_EQ(Text()->text, "Two");
}

// Two open windows whose buttons share the default id, as Edit Pet's Save and the Add person
// dialog's Add do: Enter presses the one of the window in front.
TEST_F(KGUITest, EnterPressesTheDefaultButtonOfTheWindowInFront) {
    auto* behind = MakeDialog(5, 0, 0, 100, 100);
    gui.AddControl(behind, true);
    behind->AddChild(MakeButton(70, 10, 10, log, "behind"), true);
    auto* front = MakeDialog(6, 0, 0, 100, 100);
    gui.AddControl(front, true);
    front->AddChild(MakeButton(70, 10, 10, log, "front"), true);
    // Both buttons have id 70, so the id alone does not settle which one is pressed. A lookup from
    // the root would answer the one in the window behind, as it comes first in the tree; Enter has
    // to start from the front instead. Bringing the other window forward changes the answer
    // without touching the default id.
    gui.defaultButtonId = 70;
    EXPECT_TRUE(gui.OnKeyDown(13, 13, false, false));
    EXPECT_EQ(log, (Log{"front(-1,-1)"}));
    gui.root->BringToFront(behind);
    gui.OnKeyDown(13, 13, false, false);
    EXPECT_EQ(log, (Log{"front(-1,-1)", "behind(-1,-1)"}));
}

TEST_F(KGUIMessageBox, CloseMessageBoxQueuesItsRemoval) {
    gui.CloseMessageBox();
    EXPECT_TRUE(gui.QueuedRemovals().empty()) << "nothing to close";
    gui.ShowMessageBox("Title", "Text");
    gui.CloseMessageBox();
    gui.Draw();
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(KGUIMessageBox, DrawsASunkenPanelInTheRootsFrameColours) {
    gui.root->SetFrameColors(0xff3c3c3c, 0xff0a0a0a);
    gui.ShowMessageBox("Title", "Text");
    // Forgets what was drawn so far, so the list read below holds the fills of this one frame.
    test.engine.Reset();
    gui.Draw();
    auto fills = test.engine.Texts("FillRect");
    // The panel starts 10 to the right of and 28 below the box's corner at (265, 200), which is
    // (275, 228). It is 250 wide, the box's 270 less 10 on each side. The line looked for is its
    // top edge, one pixel high.
    const int bx = 265 + 10;
    const int by = 200 + 28;
    EXPECT_NE(std::find(fills.begin(), fills.end(),
                        "FillRect(0xff0a0a0a, " + std::to_string(bx) + ", " + std::to_string(by) +
                            ", 250, 1, 0, false)"),
              fills.end())
        << "the light edge of the panel is the root's dark colour";
}

class KGUIMenu : public KGUITest {};

TEST_F(KGUIMenu, OpeningAMenuReplacesTheOpenOne) {
    Log destroyed;
    auto* first = MakeMenu(10, 10, log);
    first->AddDestroyHandler([&] { destroyed.push_back("first"); });
    gui.AddControl(first, true);
    EXPECT_EQ(gui.openMenu, first);
    auto* second = MakeMenu(20, 20, log);
    gui.AddControl(second, true);
    // No frame runs between adding the second menu and this check, so the first has to be replaced
    // within AddControl itself.
    EXPECT_EQ(gui.openMenu, second);
    EXPECT_EQ(destroyed, (Log{"first"}));
}

TEST_F(KGUIMenu, ReleaseOnARowRunsItThenClosesTheMenu) {
    gui.AddControl(MakeMenu(10, 10, log), true);
    gui.Draw();
    // The menu's top is at 10, so y = 35 lies on the second row. The row's handler runs on the
    // release, and after it the menu is deleted at once, leaving the root empty without a Draw.
    gui.OnMouseDown(50, 10 + 25, 0);
    gui.OnMouseUp(50, 10 + 25, 0);
    EXPECT_EQ(log, (Log{"item2"}));
    EXPECT_EQ(gui.openMenu, nullptr);
    EXPECT_EQ(gui.root->children.size(), 0u);
}

// A click that comes before the menu's first frame finds it by the size it asked for.
TEST_F(KGUIMenu, AClickBeforeTheMenusFirstFrameRunsItsRow) {
    gui.AddControl(MakeMenu(10, 10, log), true);
    gui.OnMouseDown(50, 10 + 25, 0);
    gui.OnMouseUp(50, 10 + 25, 0);
    EXPECT_EQ(log, (Log{"item2"}));
    EXPECT_EQ(gui.openMenu, nullptr);
}

TEST_F(KGUIMenu, LeftReleaseOnEmptySpaceClosesRightReleaseKeepsIt) {
    gui.AddControl(MakeMenu(10, 10, log), true);
    gui.Draw();
    // Button 1 is the right one and 0 the left. The point lies far outside the menu, so no row can
    // run; the release of the left button alone closes it.
    gui.OnMouseUp(500, 500, 1);
    EXPECT_NE(gui.openMenu, nullptr);
    gui.OnMouseUp(500, 500, 0);
    EXPECT_EQ(gui.openMenu, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(KGUIMenu, PressOnTheEdgeLineGoesToTheMenuAlone) {
    auto* under = MakeButton(3, 0, 0, log, "under");
    under->SetRect(0, 0, 300, 300);
    under->width = under->height = 300;
    gui.AddControl(under, true);
    auto* menu = MakeMenu(10, 10, log);
    gui.AddControl(menu, true);
    gui.Draw();
    // The menu starts at x = 10 and is 100 wide. A press at 110 still counts as the menu's, while
    // one at 111 goes to the large button below it.
    gui.OnMouseDown(10 + 100, 40, 0);
    EXPECT_FALSE(under->pressed) << "the right edge line belongs to the menu";
    gui.OnMouseDown(10 + 101, 40, 0);
    EXPECT_TRUE(under->pressed);
}

TEST_F(KGUIMenu, AnItemThatOpensAnotherMenuLeavesTheNewOneOpen) {
    auto* menu = new GUIMenu;
    menu->SetRect(10, 10, 100, 46);
    GUIMenu* replacement = nullptr;
    // The handler replaces the very menu whose row is being run. When it returns, the release
    // still has a menu to close, and that must be the old one: closing whichever menu is open by
    // then would take the replacement away.
    menu->AddItem(1, "More", true, nullptr, [&](int) {
        replacement = MakeMenu(200, 200, log);
        gui.AddControl(replacement, true);
        log.push_back("replaced");
    });
    gui.AddControl(menu, true);
    gui.Draw();
    gui.OnMouseDown(50, 20, 0);
    gui.OnMouseUp(50, 20, 0);
    EXPECT_EQ(log, (Log{"replaced"}));
    EXPECT_EQ(gui.openMenu, replacement);
    EXPECT_EQ(gui.root->children.size(), 1u);
}

// A window opened over the open menu takes the clicks where it lies over it; the menu's click
// that closes it reaches the window's button.
TEST_F(KGUIMenu, AWindowOpenedOverTheMenuTakesItsClicks) {
    gui.AddControl(MakeMenu(10, 10, log), true);
    auto* window = MakeDialog(40, 15, 15, 100, 60);
    auto* button = MakeButton(3, 20, 20, log, "over");
    // Covers 20 to 80 across and 20 to 50 down, so the point (50, 35) lies on this button and also
    // over the menu's second row. The window was added after the menu and lies above it.
    button->SetRect(20, 20, 60, 30);
    window->AddChild(button, true);
    gui.AddControl(window, true);
    gui.OnMouseMove(50, 35);
    gui.Draw();
    gui.OnMouseDown(50, 35, 0);
    gui.OnMouseUp(50, 35, 0);
    ASSERT_EQ(log.size(), 1u);
    // Compares only the start of the entry, because the handler adds the click's coordinates to
    // the name.
    EXPECT_EQ(log[0].rfind("over", 0), 0u) << log[0];
    EXPECT_EQ(gui.openMenu, nullptr);
}

// The release of the click whose press opened a menu is not the menu's: no row runs under it.
TEST_F(KGUIMenu, TheReleaseOfTheOpeningClickRunsNoRow) {
    auto* opener = MakeButton(3, 0, 0, log, "opener");
    opener->SetRect(0, 0, 300, 300);
    opener->width = opener->height = 300;
    // Opens the menu from the press itself, so the menu is already under the mouse when the button
    // is let go. At (50, 35) that would be the row "Use".
    opener->onLeftPress = [&] { gui.AddControl(MakeMenu(10, 10, log), true); };
    gui.AddControl(opener, true);
    gui.Draw();
    gui.OnMouseDown(50, 10 + 25, 0);
    ASSERT_NE(gui.openMenu, nullptr);
    gui.OnMouseUp(50, 10 + 25, 0);
    // Counts the row's entry and does not ask for an empty log, as the opener may log a click of
    // its own on the release.
    EXPECT_EQ(std::count(log.begin(), log.end(), "item2"), 0);
}

// A press beside the open menu, released over it, is the pressed control's to end: no row runs.
TEST_F(KGUIMenu, AReleaseOverTheMenuEndsAPressBegunBesideIt) {
    auto* button = MakeButton(3, 150, 150, log, "beside");
    button->width = 60;
    button->height = 20;
    gui.AddControl(button, true);
    gui.AddControl(MakeMenu(10, 10, log), true);
    gui.OnMouseMove(160, 160);
    gui.Draw();
    gui.OnMouseDown(160, 160, 0);
    ASSERT_TRUE(button->pressed);
    gui.OnMouseMove(50, 10 + 25);
    gui.Draw();
    // The release falls on the row "Use" but belongs to the button pressed at (160, 160). The row
    // must not run, and the button gets no click either since the mouse has left it; it only stops
    // being pressed. The menu closes all the same.
    gui.OnMouseUp(50, 10 + 25, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(gui.openMenu, nullptr);
}

TEST_F(KGUIMenu, AQueuedRemovalOfTheMenuForgetsIt) {
    auto* menu = MakeMenu(10, 10, log);
    menu->id = 44;
    gui.AddControl(menu, true);
    gui.RemoveLater(*menu);
    gui.Draw();
    EXPECT_EQ(gui.openMenu, nullptr);
    // If the GUI still remembered the deleted menu, this press and release at its old place would
    // be sent to it.
    gui.OnMouseDown(20, 20, 0);
    gui.OnMouseUp(20, 20, 0);
}

TEST_F(KGUIMenu, ClearForgetsMenuFocusEnterButtonAndEveryWindow) {
    gui.AddControl(MakeMenu(10, 10, log), true);
    auto* dialog = MakeDialog(3, 0, 0, 10, 10);
    gui.AddControl(dialog, true);
    // Sets one of each thing that Clear has to reset: menu, window, focus, default button and
    // tooltip area. The focus points at a dialog that Clear deletes, so it could not be kept.
    gui.focus = dialog;
    gui.defaultButtonId = 4;
    gui.SetTooltipArea(9, 1, 0, 0, 10, 10, {"a"});
    gui.Clear();
    EXPECT_EQ(gui.openMenu, nullptr);
    EXPECT_EQ(gui.focus, nullptr);
    EXPECT_EQ(gui.defaultButtonId, 0);
    EXPECT_TRUE(gui.root->children.empty());
    EXPECT_TRUE(gui.tooltipAreas.empty());
}

// Handlers that change the tree while input is being routed through it.
class KGUIDeferred : public KGUITest {};

TEST_F(KGUIDeferred, HandlerRemovingItsOwnWindowAtOnceIsSafe) {
    auto* dialog = MakeDialog(3, 0, 0, 200, 200);
    gui.AddControl(dialog, true);
    auto* button = MakeButton(4, 10, 30, log, "b");
    dialog->AddChild(button, true);
    // A second button after the first, so the dialog still has a child left to visit when the
    // handler has removed the dialog.
    auto* sibling = MakeButton(5, 10, 60, log, "sibling");
    dialog->AddChild(sibling, true);
    Log destroyed;
    dialog->AddDestroyHandler([&] { destroyed.push_back("dialog"); });
    button->onLeftPress = [&] {
        // The removal is asked for at once, yet the dialog and the button whose handler is running
        // must last until OnMouseDown has finished its walk. It is gone when OnMouseDown returns,
        // with no Draw needed.
        gui.RemoveControl(dialog, true);
        EXPECT_TRUE(destroyed.empty()) << "nothing is deleted while the tree is walked";
    };
    gui.Draw();
    gui.OnMouseDown(20, 35, 0);
    EXPECT_EQ(destroyed, (Log{"dialog"}));
    EXPECT_EQ(gui.FindControl(3), nullptr);
}

TEST_F(KGUIDeferred, HandlerDeletingLaterSiblingsStopsTheirDelivery) {
    // Writes to the log if a release is passed on to it, which is how the test would notice that a
    // deleted sibling was still served.
    struct Later : GUIControl {
        explicit Later(Log& log) : log(log) {}
        void OnReleaseInternal(int, int) override { log.push_back("later released"); }
        Log& log;
    };
    auto* container = new GUIControl;
    gui.AddControl(container, true);
    auto* first = MakeButton(1, 0, 0, log, "first");
    container->AddChild(first, true);
    container->AddChild(new Later(log), true);
    first->onClick = [&](int, int) {
        log.push_back("first clicked");
        // Removes the clicked button itself along with the sibling after it, in the middle of the
        // release. The rest of the delivery has to stop there.
        container->DeleteChildren();
    };
    Click(5, 5);
    EXPECT_EQ(log, (Log{"first clicked"}));
    EXPECT_TRUE(container->children.empty());
}

TEST_F(KGUIDeferred, DialogCloseWaitsForThePumpAndASecondCloseDoesNothing) {
    test.OpenNativeWindow();
    auto* dialog = MakeDialog(3, 0, 0, 200, 200);
    gui.AddControl(dialog, true);
    auto* button = MakeButton(4, 10, 30, log, "close");
    dialog->AddChild(button, true);
    button->onClick = [dialog](int, int) {
        dialog->Close();
        // The second call comes while the first is still waiting for the pump, and must not lead
        // to a second deletion. The extra ProcessEvents at the end would bring out anything left
        // over.
        dialog->Close();
    };
    Click(20, 35);
    EXPECT_EQ(gui.FindControl(3), dialog);
    test.window.ProcessEvents();
    EXPECT_EQ(gui.FindControl(3), nullptr);
    test.window.ProcessEvents();
}

TEST_F(KGUIDeferred, DialogClosedAndRemovedOtherwiseBeforeThePump) {
    test.OpenNativeWindow();
    auto* dialog = MakeDialog(3, 0, 0, 200, 200);
    gui.AddControl(dialog, true);
    dialog->Close();
    // The dialog is already closing and is now deleted by the frame, before the pump gets to the
    // close. The ProcessEvents at the end must then find nothing to do with the deleted dialog.
    gui.RemoveLater(3);
    gui.Draw();
    EXPECT_EQ(gui.FindControl(3), nullptr);
    test.window.ProcessEvents();
}

TEST_F(KGUIDeferred, DetachedDialogDoesNotClose) {
    // Lies on the stack and belongs to no tree or window. Close() must do nothing here, since any
    // attempt to delete the dialog would be an error.
    GUIDialog dialog;
    dialog.Close();
}

TEST_F(KGUIDeferred, PostedActionMayDeleteItsOwnWindow) {
    auto* dialog = MakeDialog(3, 0, 0, 200, 200);
    gui.AddControl(dialog, true);
    auto* child = new GUIControl;
    dialog->AddChild(child, true);
    // Runs during Draw and deletes the dialog, and with it the child that posted the action. The
    // GUI must not return to that child once the action is done.
    child->Post([&] { gui.RemoveControl(dialog, true); });
    gui.Draw();
    EXPECT_EQ(gui.FindControl(3), nullptr);
}

class KGUITooltips : public KGUITest {
protected:
    // Clears the engine's record first, so the answer holds just the fills of this one
    // DrawTooltips call. An empty list means that no tooltip box was drawn.
    std::vector<std::string> Frames() {
        test.engine.Reset();
        gui.DrawTooltips();
        return test.engine.Texts("FillRect");
    }
};

TEST_F(KGUITooltips, TextTooltipOfTheControlUnderTheMouse) {
    auto* control = MakeDialog(3, 100, 100, 50, 50);
    // DrawTooltips is called without a Draw before it, so the size is set directly for the mouse
    // position to fall on the control.
    control->width = control->height = 50;
    control->SetTooltipText("Hello");
    gui.AddControl(control, true);
    gui.OnMouseMove(120, 130);
    gui.DrawTooltips();
    ASSERT_TRUE(gui.shownTooltip);
    // A tooltip that comes from the control under the mouse is shown under the owner key -1.
    EXPECT_EQ(gui.shownOwnerKey, -1);
    EXPECT_EQ(gui.shownTooltip->lines, (std::list<std::string>{"Hello"}));
    gui.OnMouseMove(300, 300);
    gui.DrawTooltips();
    EXPECT_FALSE(gui.shownTooltip) << "no delay and no lingering";
}

TEST_F(KGUITooltips, TextTooltipIsClampedToTheTopAndKeptInsideOnTheRight) {
    gui.SetTheme(new ModernTheme);
    gui.ShowTooltipText(1, 1, 790, 10, "a\nb");
    auto fills = Frames();
    // Without a font the box is 20 wide and 20 + 2 x 15 high; it stands at (775, 0).
    ASSERT_FALSE(fills.empty());
    // The fill lies one pixel inside the box on each side. From a box at (775, 0), 20 wide and 50
    // high, that gives 776 and 1, and a size of 18 by 48. The right edge at 795 stays within the
    // 800 of the window.
    EXPECT_EQ(fills.front(), "FillRect(0xa0000000, 776, 1, 18, 48, 0, false)");
}

TEST_F(KGUITooltips, AreaShowsOnlyWhereItsWindowItselfIsUnderTheMouse) {
    auto* window = MakeDialog(3, 0, 0, 200, 200);
    window->width = window->height = 200;
    auto* child = new GUIControl;
    child->SetRect(10, 10, 20, 20);
    child->width = child->height = 20;
    gui.AddControl(window, true);
    window->AddChild(child, true);
    // Tied to the window by its serial, not its id. The area covers 0 to 100 both ways and so
    // includes the child at 10 to 30.
    gui.SetTooltipArea(window->serial, 1, 0, 0, 100, 100, {"area"});

    gui.OnMouseMove(50, 50);
    gui.DrawTooltips();
    ASSERT_TRUE(gui.currentAreaTooltip);
    gui.OnMouseMove(15, 15);
    gui.DrawTooltips();
    EXPECT_TRUE(gui.currentAreaTooltip) << "the showing area stays while the mouse is in it";
    // Drops the tooltip that is showing, so that the next call has to choose again. At (15, 15)
    // the child is under the mouse and not the window, so the same point that kept the area
    // showing cannot start it.
    gui.currentAreaTooltip.reset();
    gui.DrawTooltips();
    EXPECT_FALSE(gui.currentAreaTooltip) << "over a child control the window's area does not count";
}

TEST_F(KGUITooltips, AreasOutsideAnyControlAlwaysCount) {
    // No control is added in this test, so the area counts without a window under the mouse. Its
    // text stays one line in spite of the line break, unlike the text given to ShowTooltipText,
    // which is split there.
    gui.SetTooltipAreaText({9, 2, 300, 300, 10, 10, "one line\nnot split"});
    gui.OnMouseMove(310, 310);
    gui.DrawTooltips();
    ASSERT_TRUE(gui.currentAreaTooltip);
    EXPECT_EQ(gui.currentAreaTooltip->lines.size(), 1u);
    // Also drops the tooltip on show, not just the stored area, though the mouse has not moved.
    gui.RemoveTooltipAreas(9);
    EXPECT_FALSE(gui.currentAreaTooltip);
    EXPECT_TRUE(gui.tooltipAreas.empty());
}

TEST_F(KGUITooltips, NothingIsDrawnWhileAMenuIsOpen) {
    gui.ShowTooltipText(1, 1, 100, 100, "text");
    gui.AddControl(MakeMenu(500, 500, log), true);
    EXPECT_TRUE(Frames().empty());
    // An open menu keeps the tooltip from being drawn but does not forget it. Hiding works only
    // when both numbers match those it was shown with: (1, 2) leaves it, (1, 1) removes it.
    gui.HideTooltip(1, 2);
    EXPECT_TRUE(gui.shownTooltip);
    gui.HideTooltip(1, 1);
    EXPECT_FALSE(gui.shownTooltip);
}

TEST_F(KGUITooltips, RichTooltipFlipsAtTheWindowEdges) {
    auto* tooltip = new GUITooltip;
    tooltip->SetWindowRecursive(&test.window);
    tooltip->SetSize(100, 40);
    auto* control = MakeDialog(3, 700, 540, 100, 60);
    control->width = 100;
    control->height = 60;
    control->SetTooltip(tooltip);
    gui.AddControl(control, true);

    gui.OnMouseMove(710, 550);
    gui.DrawTooltips();
    // The panel's own padding makes it larger than the size asked for.
    EXPECT_EQ(tooltip->x, 710 - tooltip->width);
    EXPECT_EQ(tooltip->y, 550 - tooltip->height);
    gui.SetControlTooltipsEnabled(false);
    // Moved away by hand: with the controls' tooltips turned off, the next call must not place it
    // at the pointer again, so x stays 0.
    tooltip->SetPosition(0, 0);
    gui.DrawTooltips();
    EXPECT_EQ(tooltip->x, 0);
}

TEST_F(KGUITooltips, RichTooltipNeverReachesPastTheWindowsEdges) {
    // The window is 800 by 600; each panel is shown at a point, turned to the pointer's other
    // side at the right and bottom edges, and kept inside where that side has no room either.
    struct Case {
        const char* name;
        int px, py, w, h;
        int x, y;
    };
    auto* tooltip = new GUITooltip;
    tooltip->SetWindowRecursive(&test.window);
    // The test keeps ownership, as ShowTooltipControl is given the same panel in each round.
    std::unique_ptr<GUITooltip> owner(tooltip);
    // With room the panel stands 16 right of and below the pointer. For a width of 200 the panel
    // is 220 wide: from 700 it would end at 936, past 800, so it moves to 700 - 220 = 480. For 600
    // it is 620 wide, and from 300 the other side would start at -320, so it is held at 0. Heights
    // work the same way against 600, with 10 added.
    const Case cases[] = {
        {"room everywhere", 100, 100, 200, 100, 116, 116},
        {"at the right edge", 700, 100, 200, 100, 700 - 220, 116},
        {"at the bottom", 100, 550, 200, 100, 116, 550 - 110},
        {"wider than the room on either side", 300, 100, 600, 100, 0, 116},
        {"taller than the room above", 100, 300, 200, 500, 116, 0},
        {"wider than the window", 300, 100, 900, 100, 0, 116},
    };
    for (const Case& c : cases) {
        // Without rows the panel is 20 pixels wider and 10 taller than the size asked for.
        tooltip->SetSize(c.w, c.h);
        gui.ShowTooltipControl(1, 1, c.px, c.py, tooltip);
        gui.DrawTooltips();
        EXPECT_EQ(tooltip->x, c.x) << c.name;
        EXPECT_EQ(tooltip->y, c.y) << c.name;
    }
    // Takes the panel off the GUI before the owner above deletes it; the GUI belongs to the
    // fixture and outlives this function.
    gui.HideTooltip(1, 1);
}

} // namespace
