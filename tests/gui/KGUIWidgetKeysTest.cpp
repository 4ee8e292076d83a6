/*
 * Checks what a focused text box or list does with keys, typed text and the clipboard. Each test
 * builds its controls in a fresh fixture and sets the focus directly or by pressing Tab. Keys then
 * go straight to the manager's OnKeyDown, while typed text is queued in SDL and reaches the
 * controls once the window's ProcessEvents runs. The SDL queue and clipboard belong to the whole
 * process, not to the fixture.
 */
#include "FixedFont.h"
#include "GuiTestWindow.h"
#include "SdlEvents.h"

#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// UTF-8 as SDL hands it over: two Latin-1 letters and a character beyond Latin-1.
const std::string EAcute = "\xc3\xa9";
const std::string AGrave = "\xc3\xa0";
const std::string Euro = "\xe2\x82\xac";

// Keys the manager hands to focused text boxes and lists, typed text and the clipboard
// arriving through the window from SDL.
class KGUIWidgetKeysTest : public testing::Test {
protected:
    KGUIWidgetKeysTest() {
        test.OpenNativeWindow();
        InstallFixedFont(test.window, 8);
    }
    GUITextbox* AddBox(GUIControl* parent, int y) {
        auto* box = new GUITextbox;
        box->SetRect(10, y, 100, 20);
        parent->AddChild(box, true);
        return box;
    }
    void Tab() { test.gui.OnKeyDown(9, 9, false, false); }
    void Pump(const SDL_Event& event) {
        // SDL_PushEvent takes a non-const pointer, hence the copy. SDL stores the event by value,
        // so the local may go out of scope afterwards.
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
        test.window.ProcessEvents();
    }

    GuiTestWindow test;
};

TEST_F(KGUIWidgetKeysTest, TabWalksTheVisibleTextBoxesInTreeOrder) {
    auto* dialog = new GUIDialog;
    dialog->SetRect(0, 0, 300, 300);
    test.gui.AddControl(dialog, true);
    GUITextbox* first = AddBox(dialog, 10);
    GUITextbox* hidden = AddBox(dialog, 40);
    hidden->AddFlags(GUIControlFlag::Hidden);
    auto* panel = new GUIControl;
    dialog->AddChild(panel, true);
    GUITextbox* nested = AddBox(panel, 70);
    auto* closed = new GUIControl;
    closed->AddFlags(GUIControlFlag::Hidden);
    dialog->AddChild(closed, true);
    // This box isn't hidden itself, only its parent is, so the walk must skip whole hidden
    // subtrees. The order is therefore first, nested, none, then first again.
    AddBox(closed, 100);

    Tab();
    EXPECT_EQ(test.gui.focus, first);
    Tab();
    EXPECT_EQ(test.gui.focus, nested);
    Tab();
    EXPECT_EQ(test.gui.focus, nullptr) << "after the last box the focus leaves the text boxes";
    Tab();
    EXPECT_EQ(test.gui.focus, first);
    test.gui.focus = dialog;
    Tab();
    EXPECT_EQ(test.gui.focus, first) << "a focus that is no text box counts as none";
}

TEST_F(KGUIWidgetKeysTest, TypedUtf8ArrivesAsLatin1) {
    auto* box = new GUITextbox;
    box->SetRect(10, 10, 100, 20);
    test.gui.AddControl(box, true);
    test.gui.focus = box;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, (EAcute + Euro + "a").c_str(), sizeof text.text.text);
    Pump(text);
    // The literal is split because a hex escape swallows every hex digit after it, and "a" would
    // be read as part of \xe9.
    EXPECT_EQ(box->GetText(), "\xe9"
                              "a")
        << "the euro sign has no Latin-1 byte";
}

TEST_F(KGUIWidgetKeysTest, TextTypedWithCtrlIsAShortcutButWithAltGrIsText) {
    auto* box = new GUITextbox;
    box->SetRect(10, 10, 100, 20);
    test.gui.AddControl(box, true);
    test.gui.focus = box;
    using namespace SdlEvents;
    // SDL text events carry no modifiers, so each one follows the key press that decides its fate.
    // The first comma is dropped, "@" is kept because right Alt is down too, and the last comma
    // shows that Ctrl doesn't linger after its release.
    SdlEvents::Push({Key(SDL_KEYDOWN, SDLK_COMMA, KMOD_LCTRL), Text(","), Key(SDL_KEYUP, SDLK_COMMA, KMOD_LCTRL),
                     Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL | KMOD_RALT), Text("@"),
                     Key(SDL_KEYUP, SDLK_q, KMOD_LCTRL | KMOD_RALT), Key(SDL_KEYDOWN, SDLK_COMMA), Text(",")});
    test.window.ProcessEvents();
    EXPECT_EQ(box->GetText(), "@,");
}

TEST_F(KGUIWidgetKeysTest, ClipboardHoldsUtf8AndPastesLatin1) {
    auto* box = new GUITextbox;
    box->SetRect(10, 10, 100, 20);
    test.gui.AddControl(box, true);
    test.gui.focus = box;
    box->SetText("caf\xe9");
    // Selecting everything has to come first, since the copy takes the selection.
    test.gui.OnKeyDown('a', 'a', true, false);
    test.gui.OnKeyDown('c', 'c', true, false);
    char* copied = SDL_GetClipboardText();
    EXPECT_EQ(std::string(copied), std::string("caf") + EAcute);
    SDL_free(copied);

    // Pasting drops both the euro sign and the line break, leaving four Latin-1 bytes.
    SDL_SetClipboardText((Euro + "d" + EAcute + "j" + AGrave + "\n").c_str());
    box->SetText("");
    test.gui.OnKeyDown('v', 'v', true, false);
    EXPECT_EQ(box->GetText(), "d\xe9j\xe0");
}

TEST_F(KGUIWidgetKeysTest, UpAndDownStepTheFocusedList) {
    auto* list = new GUISelect;
    list->SetRect(10, 10, 200, 100);
    test.gui.AddControl(list, true);
    for (const char* text : {"a", "b", "c"}) {
        list->AddItem(text, "", 0, "", "", nullptr, nullptr);
    }
    test.gui.OnKeyDown(0x40000051, 0, false, false);
    EXPECT_EQ(list->selected, 0) << "only the focused list";
    test.gui.focus = list;
    // Three steps down from row 0 of three rows give 1, 2 and 2 again: the selection stops at the
    // end instead of wrapping to 0.
    test.gui.OnKeyDown(0x40000051, 0, false, false);
    test.gui.OnKeyDown(0x40000051, 0, false, false);
    test.gui.OnKeyDown(0x40000051, 0, false, false);
    EXPECT_EQ(list->selected, 2);
    test.gui.OnKeyDown(0x40000052, 0, false, false);
    EXPECT_EQ(list->selected, 1);

    list->AddFlags(GUIControlFlag::Disabled);
    // A typed letter selects the row whose text starts with it, here row 2 once the list is
    // enabled again.
    test.gui.OnKeyDown(0, 'c', false, false);
    EXPECT_EQ(list->selected, 1) << "a disabled list takes no typed text";
    list->ClearFlags(GUIControlFlag::Disabled);
    test.gui.OnKeyDown(0, 'c', false, false);
    EXPECT_EQ(list->selected, 2);
}

} // namespace
