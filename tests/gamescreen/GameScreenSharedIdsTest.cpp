// Ids that controls of different windows share, on the player's roads: an analyzer's menu and
// the book's buttons, the Camera Controls and the enchanting window's Cancel, chat channels
// opened for long and the GUI's own message box. What acts on a window finds only that window.
#include "EnteredGameScreen.h"
#include "GameDialogsOf.h"
#include "SdlEvents.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/CameraWindow.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUITab.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/HuntAnalyzerWindow.h"
#include "panels/PartyAnalyzerWindow.h"

#include <SDL.h>
#include <algorithm>
#include <string>

namespace {

constexpr int CtrlBits = ModCtrl | ModLeftCtrl;

class GameScreenSharedIdsTest : public ConnectedGameScreen {
protected:
    // Enter as the system brings it, then the frames that carry out what it did.
    void PressEnter() {
        SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_RETURN), SdlEvents::Key(SDL_KEYUP, SDLK_RETURN)});
        client.RunOneFrame();
        client.RunOneFrame();
    }
};

TEST_F(GameScreenSharedIdsTest, AnAnalyzersMenuAndAStepLeaveTheBooksButtonsOfItsIdBe) {
    struct Case {
        const char* key;
        BaseAnalyzerWindow* analyzer;
        int menuId;
        int bookButtonId;
    };
    const Case cases[] = {
        {"Hunt Analyzer", screen->huntAnalyzerWindow, HuntAnalyzerWindow::MenuId, Book::SaveId},
        {"Party Analyzer", screen->partyAnalyzerWindow, PartyAnalyzerWindow::MenuId, Book::CloseId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(c.menuId, c.bookButtonId) << "the ids this road is about";
        GUIDialog* dialog = c.analyzer->GetDialog();
        ASSERT_NE(dialog, nullptr);
        if (dialog->HasFlag(GUIControlFlag::Hidden))
            screen->OnHotkeyAction(BoundAction("Windows", c.key));
        ASSERT_FALSE(dialog->HasFlag(GUIControlFlag::Hidden));
        client.RunOneFrame();
        auto* bookButton = dynamic_cast<GUIButton*>(gui->FindControl(c.bookButtonId));
        ASSERT_NE(bookButton, nullptr);

        client.Click(*c.analyzer->menuButton);
        ASSERT_NE(gui->openMenu, nullptr);
        EXPECT_EQ(gui->openMenu->id, c.menuId);
        const Position from = Own().GetPosition();
        Tap(SDLK_UP);
        EXPECT_NE(Own().GetPosition(), from) << "a step, which closes the book";
        client.RunOneFrame();
        EXPECT_EQ(bookButton->parent, gui->root) << "the book's button of the menu's id stays";
        EXPECT_TRUE(bookButton->HasFlag(GUIControlFlag::Hidden));
        PlaceOwnCreature();
    }
    BookRecord writable;
    writable.editable = true;
    writable.text = "a page";
    DialogsOf(*screen).OpenBook(writable);
    for (int id : {Book::SaveId, Book::CloseId}) {
        auto* button = dynamic_cast<GUIButton*>(gui->FindControl(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->HasFlag(GUIControlFlag::Hidden)) << id;
    }
}

TEST_F(GameScreenSharedIdsTest, CameraControlsOpenWhileTheEnchantingWindowIsOpen) {
    ASSERT_EQ(CameraWindow::WindowId, ItemUpgradeWindow::CancelId) << "the ids this road is about";
    Receive(server, {"ItemUpgrade"});
    client.RunOneFrame();
    ASSERT_NE(gui->FindWindow(ItemUpgradeWindow::WindowId), nullptr);
    GUIControl* cancel = gui->FindWindow(ItemUpgradeWindow::WindowId)->FindById(ItemUpgradeWindow::CancelId);
    ASSERT_NE(cancel, nullptr);

    Tap(',', CtrlBits);
    client.RunOneFrame();
    auto* camera = dynamic_cast<CameraWindow*>(gui->FindWindow(CameraWindow::WindowId));
    ASSERT_NE(camera, nullptr) << "Camera Controls open beside the enchanting window";
    Tap(',', CtrlBits);
    client.RunOneFrame();
    EXPECT_EQ(std::count_if(gui->root->children.begin(), gui->root->children.end(),
                            [](const GUIControl* window) { return window->id == CameraWindow::WindowId; }),
              1)
        << "and only once";
    EXPECT_NE(gui->FindWindow(ItemUpgradeWindow::WindowId), nullptr);
    EXPECT_EQ(gui->FindWindow(ItemUpgradeWindow::WindowId)->FindById(ItemUpgradeWindow::CancelId), cancel);
}

TEST_F(GameScreenSharedIdsTest, ChannelsOpenedForLongKeepClearOfTheMessageBoxsIds) {
    ChatSystem& chat = *ChatSystem::Instance();
    // Each channel opened takes two ids: this many openings bring a counter that only grew past
    // the message box's id. The channel stays open once its tab would take that id, or once the
    // counter went round.
    constexpr int Openings = (KGUI::MessageBoxId - ChatSystem::FirstChannelId) / 2 + 8;
    ChatChannel* bo = nullptr;
    int lastId = 0;
    for (int opened = 0; opened < Openings; ++opened) {
        chat.OpenChannel(ChatChannel::PrivateType, "Bo");
        bo = chat.FindChannel(ChatChannel::PrivateType, "Bo");
        ASSERT_TRUE(bo && bo->name == "Bo" && bo->tab);
        const int id = bo->tab->id;
        if (id == KGUI::MessageBoxId || id < lastId)
            break;
        lastId = id;
        chat.CloseChannel(ChatChannel::PrivateType, "Bo");
        bo = nullptr;
        if (opened % 256 == 0)
            client.RunOneFrame();
    }
    ASSERT_NE(bo, nullptr) << "the counter neither reached the message box's id nor went round";
    client.RunOneFrame();
    GUITab* tab = bo->tab;
    GUITextbox* text = bo->text;
    for (const auto& channel : chat.GetChannels()) {
        ASSERT_NE(channel->tab, nullptr) << channel->name;
        for (int id : {static_cast<int>(channel->tab->id), static_cast<int>(channel->text->id)})
            EXPECT_TRUE(id >= FirstRunTimeId && id <= LastRunTimeId) << channel->name << " " << id;
    }

    // Enter presses the open dialog's default button: "Open" closes the Open Channel window.
    ASSERT_TRUE(client.Click(ChatSystem::OpenChannelButtonId));
    client.RunOneFrame();
    ASSERT_NE(gui->FindWindow(OpenChannelDialog::WindowId), nullptr);
    PressEnter();
    EXPECT_EQ(gui->FindWindow(OpenChannelDialog::WindowId), nullptr) << "Enter pressed Open";

    // The world entry takes the "Connecting" box away, which is not open: nothing else goes.
    Receive(server, {"EnterWorld"});
    client.RunOneFrame();
    ASSERT_EQ(chat.FindChannel(ChatChannel::PrivateType, "Bo"), bo);
    EXPECT_EQ(bo->tab, tab);
    EXPECT_TRUE(tab->LiesUnder(*gui->root)) << "the channel's tab stays";
    EXPECT_TRUE(text->LiesUnder(*gui->root));
    chat.SelectChannel(bo);
    EXPECT_TRUE(tab->active);
}

} // namespace
