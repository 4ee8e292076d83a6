/*
 * Runs small panel widgets in a test GUI and checks what they draw or where they end up. The frame
 * tests read the recorded fill calls by index, so they depend on the order of drawing as well as
 * on the rectangles. The message box tests follow one window under a fixed id, which is reused by
 * later messages and removed only when the native window pumps its events. The banner needs no
 * GUI, as its opacity is worked out from the time passed in.
 */
#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "panels/GUIFrame.h"
#include "panels/GUITextFrame.h"
#include "panels/GameMessageBox.h"
#include "panels/IconPicker.h"
#include "panels/TimedBanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GUIFrame, DrawsAPanelAndATitleStripWithTheTitleCentred) {
    GuiTestWindow test;
    test.UseFixedWidthFont(6);
    auto* frame = new GUIFrame;
    frame->SetRect(10, 20, 100, 50);
    test.gui.AddControl(frame, true);
    frame->SetFrameColors(0xff111111, 0xff222222);
    frame->title = "Loot";
    test.gui.Draw();
    std::vector<std::string> fills = test.engine.Texts("FillRect");
    // The count is asserted first, since indexes 4 and 9 below would be out of range with fewer
    // fills. Both fills lie one pixel inside their rectangle: 100 by 50 gives 98 by 48, and the 24
    // high strip gives 22.
    ASSERT_EQ(fills.size(), 10u);
    EXPECT_EQ(fills[4], "FillRect(0x1e000000, 11, 21, 98, 48, 0, false)") << "the panel";
    EXPECT_EQ(fills[9], "FillRect(0x28000000, 11, 21, 98, 22, 0, false)") << "the title strip, 24 high";
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine), (std::vector<DrawnText>{{"Loot", 10 + 50 - 12, 24}}));
}

TEST(GUIFrame, ADividerIsAlwaysTwoPixelsHigh) {
    GuiTestWindow test;
    auto* divider = new GUIDivider;
    divider->SetRect(0, 0, 480, 40);
    test.gui.AddControl(divider, true);
    test.gui.Draw();
    // The height of 40 set above is replaced by the draw, so it can only be checked after a frame.
    EXPECT_EQ(divider->requestedHeight, 2);
    EXPECT_EQ(test.engine.Texts("FillRect")[2], "FillRect(0xff000000, 0, 1, 480, 1, 0, false)") << "its bottom edge";
}

TEST(GUITextFrame, CentresItsTextAndPutsTheButtonAtTheRight) {
    GuiTestWindow test;
    test.UseFixedWidthFont(6);
    auto* frame = new GUITextFrame;
    frame->SetRect(0, 0, 200, 40);
    frame->GetText()->text = "abcd";
    frame->GetFrame()->SetSize(30, 0);
    test.gui.AddControl(frame, true);
    frame->GetFrame()->ClearFlags(GUIControlFlag::Hidden);
    test.gui.Draw();
    test.gui.Draw();
    // Four characters of 6 are 24 pixels wide, so the text starts 12 left of the middle at 100.
    EXPECT_EQ(frame->GetText()->x, 100 - 12);
    EXPECT_EQ(frame->GetText()->y, 20 - 9);
    GUIButton* button = frame->GetFrame();
    // The button keeps its width of 30 and stays 10 from the right edge. Its height of 0 is
    // replaced by 40 - 10 = 30, which leaves 5 above and below.
    EXPECT_EQ(button->x, 200 - 10 - 30);
    EXPECT_EQ(button->requestedHeight, 30);
    EXPECT_EQ(button->y, 5);
}

TEST(GameMessageBox, ShowingTwiceReusesOneCentredWindow) {
    GuiTestWindow test;
    GameMessageBox::Show(test.gui, "First", "one");
    auto* box = dynamic_cast<GameMessageBox*>(test.gui.FindControl(GameMessageBox::WindowId));
    ASSERT_NE(box, nullptr);
    // Half of the 800 by 600 screen less half of the box puts it at 150, 135. The move by -20 then
    // gives the 130 expected after the second message.
    EXPECT_EQ(box->x, 400 - 250);
    EXPECT_EQ(box->y, 300 - 165);
    box->MoveBy(-20, 0);
    test.gui.ShowMessageBox("Toolkit", "box");
    GameMessageBox::Show(test.gui, "Second", "two");
    EXPECT_EQ(test.gui.FindControl(GameMessageBox::WindowId), box);
    EXPECT_EQ(box->title, "Second");
    EXPECT_EQ(box->text->GetText(), "two");
    EXPECT_EQ(box->x, 130) << "moved by the player, it stays";
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindControl(KGUI::MessageBoxId), nullptr) << "the toolkit's box gives way";
}

TEST(GameMessageBox, CloseRemovesItAfterTheEventPump) {
    GuiTestWindow test;
    test.OpenNativeWindow();
    GameMessageBox::Show(test.gui, "Title", "text");
    test.gui.Draw();
    auto* close = dynamic_cast<GUIButton*>(test.gui.FindControl(GameMessageBox::WindowId)->FindById(
        KGUI::MessageBoxButtonId));
    ASSERT_NE(close, nullptr);
    close->Click(-1, -1);
    // The click only asks for the removal. Deleting the box at once would destroy the button while
    // its own click is still running.
    EXPECT_NE(test.gui.FindControl(GameMessageBox::WindowId), nullptr);
    test.window.ProcessEvents();
    EXPECT_EQ(test.gui.FindControl(GameMessageBox::WindowId), nullptr);
}

// "Close" held while the server's next message takes over the box: the release leaves it to be read.
TEST(GameMessageBox, CloseHeldWhenTheBoxIsReusedKeepsTheNewMessage) {
    GuiTestWindow test;
    test.OpenNativeWindow();
    GameMessageBox::Show(test.gui, "Title", "old");
    test.gui.Draw();
    GUIControl* close = test.gui.FindControl(GameMessageBox::WindowId)->FindById(KGUI::MessageBoxButtonId);
    ASSERT_NE(close, nullptr);
    const int x = close->x + close->width / 2;
    const int y = close->y + close->height / 2;
    // Separate mouse events are used here, as the new message has to arrive between the press and
    // the release.
    test.gui.OnMouseMove(x, y);
    test.gui.Draw();
    test.gui.OnMouseDown(x, y, 0);
    GameMessageBox::Show(test.gui, "Server", "news");
    test.gui.OnMouseUp(x, y, 0);
    test.window.ProcessEvents();
    auto* box = test.gui.FindWindow<GameMessageBox>(GameMessageBox::WindowId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text->GetText(), "news");
}

// The server's box shown after the press, before the pump's deferred calls, is not what the
// player closed.
TEST(GameMessageBox, ABoxShownAfterClosePressedInTheSamePumpStays) {
    GuiTestWindow test;
    test.OpenNativeWindow();
    GameMessageBox::Show(test.gui, "Title", "read");
    auto* pressed = test.gui.FindWindow<GameMessageBox>(GameMessageBox::WindowId);
    ASSERT_NE(pressed, nullptr);
    GUIControl* close = pressed->FindById(KGUI::MessageBoxButtonId);
    ASSERT_NE(close, nullptr);
    // Queued before the click, so the new message is already waiting when the player closes the
    // old one.
    test.window.RunLater([&test] { GameMessageBox::Show(test.gui, "Server", "news"); });
    test.Click(*close);
    test.window.ProcessEvents();
    // Looked up again, because the box that was pressed may be gone by now and its pointer must
    // not be used.
    auto* shown = test.gui.FindWindow<GameMessageBox>(GameMessageBox::WindowId);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "Server");
    EXPECT_EQ(shown->text->GetText(), "news");
    EXPECT_FALSE(shown->IsClosing());
    // A second pump would bring out a removal left over from the press, which must not hit the new
    // message.
    test.window.ProcessEvents();
    EXPECT_NE(test.gui.FindWindow<GameMessageBox>(GameMessageBox::WindowId), nullptr);
}

TEST(IconPicker, OneToggledButtonPerIconAndAnEmptyListKeepsTheSelection) {
    GuiTestWindow test;
    auto* picker = new IconPicker;
    picker->SetRect(0, 0, 60, 60);
    test.gui.AddControl(picker, true);
    picker->SetIcons({11, 12, 13});
    picker->SetSelected(12);
    test.gui.Draw();
    std::vector<bool> toggled;
    std::vector<int> xs;
    for (GUIControl* child : picker->children) {
        toggled.push_back(dynamic_cast<GUIButton*>(child)->toggled);
        xs.push_back(child->x);
    }
    EXPECT_EQ(toggled, (std::vector<bool>{false, true, false}));
    // Buttons stand 24 apart: two need 48 of the 60 pixels, a third would need 72.
    EXPECT_EQ(xs, (std::vector<int>{0, 24, 0})) << "two fit in 60 pixels, the third wraps";
    dynamic_cast<GUIButton*>(picker->children.back())->Click(-1, -1);
    EXPECT_EQ(picker->GetSelected(), 13);
    picker->SetIcons({});
    EXPECT_TRUE(picker->children.empty());
    // The selection is a stored value and not tied to a button, so it outlives the list it was
    // picked from.
    EXPECT_EQ(picker->GetSelected(), 13);
}

TEST(TimedBanner, FadesInStaysAndFadesOutOverSevenSeconds) {
    TimedBanner banner("Level up", 5, 1000);
    struct Case {
        uint64_t now;
        int alpha;
    };
    // Each fade lasts 500 ms: at 1250 half of 255 is 127.5, cut to 127. The fade out runs from
    // 7500 to 8000. At 500 the banner has not begun, and as the times are unsigned, a plain
    // subtraction of the start would wrap to a huge age.
    for (const Case& c : {Case{1000, 0}, Case{1250, 127}, Case{1500, 255}, Case{4000, 255}, Case{7500, 255},
                          Case{7750, 127}, Case{8000, 0}, Case{9000, 0}, Case{500, 0}})
        EXPECT_EQ(banner.AlphaAt(c.now), c.alpha) << c.now;
    EXPECT_EQ(banner.GetEndTime(), 8000u);
}

} // namespace
