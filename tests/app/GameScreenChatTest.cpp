// The chat with the whole client: the game screen builds its chat controls and channels from
// the settings and writes them back when it ends; the server's update offer.
#include "ReadFile.h"
#include "StartedClient.h"
#include "app/Main.h"
#include "app/MainProtocolHost.h"
#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUIButton.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "settings/IniFile.h"
#include "settings/Options.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GameScreenChatTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.Start()); }
    std::vector<std::string> Channels() {
        std::vector<std::string> names;
        for (const auto& channel : ChatSystem::Instance()->GetChannels())
            names.push_back(channel->name);
        return names;
    }
    IniFile& MainFile() { return *client.App().GetOptions()->mainFile; }

    StartedClient client;
};

} // namespace

TEST_F(GameScreenChatTest, TheChatLayoutComesBackWithTheNextGameScreen) {
    auto screen = std::make_unique<GameScreen>(1, client.App().GameServices());
    KGUI* gui = client.App().GetWindow()->GetGUI();
    EXPECT_EQ(Channels(), (std::vector<std::string>{"Main", "NPC", "Log"}));
    ASSERT_NE(gui->FindControl(ChatSystem::InputLineId), nullptr);
    EXPECT_EQ(gui->focus, gui->FindControl(ChatSystem::InputLineId));
    EXPECT_EQ(screen->chatPanelHeight, 138);
    EXPECT_TRUE(MainFile().GetBool("defaults", "worldchannel")) << "the first run joined World";
    // The server opened a channel by a name that would break an ini line.
    const std::string odd = "Odd=name]\r\n[windows]\nchath=999";
    ChatSystem::Instance()->OpenChannel(ChatChannel::ServerType, odd);
    ChatSystem::Instance()->OpenChannel(ChatChannel::ServerType, "Trade");
    screen->chatPanelHeight = 250;
    screen.reset();
    EXPECT_TRUE(Channels().empty());
    client.App().GetOptions()->Save();

    IniFile saved;
    ASSERT_TRUE(saved.Load(client.Config().ConfigFolder() + "/talvrin.ini"));
    IniFile::Pairs channels = saved.GetSection("channels");
    EXPECT_NE(std::find(channels.begin(), channels.end(), std::make_pair(odd, std::string("true"))), channels.end());
    IniFile::Pairs windows = saved.GetSection("windows");
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [](const auto& entry) { return entry.first == "chath"; }),
              1);
    EXPECT_EQ(saved.GetInt("windows", "chath"), 250);

    screen = std::make_unique<GameScreen>(1, client.App().GameServices());
    EXPECT_EQ(screen->chatPanelHeight, 250);
    EXPECT_EQ(Channels(), (std::vector<std::string>{"Main", "NPC", "Log"}));
}

TEST_F(GameScreenChatTest, TheUpdateOfferPatchesToTheOfferedVersion) {
    MainProtocolHost host(client.App());
    // A version not newer than this client's, so that the update it starts ends at once and
    // names the version it was given.
    host.OfferUpdate(700);
    KGUI* gui = client.App().GetWindow()->GetGUI();
    auto* text = dynamic_cast<GUIText*>(gui->FindControl(KGUI::MessageBoxTextId));
    auto* button = dynamic_cast<GUIButton*>(gui->FindControl(KGUI::MessageBoxButtonId));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(text->text, "A new version will be downloaded.");
    EXPECT_EQ(button->label, "Patch");
    EXPECT_TRUE(client.Click(KGUI::MessageBoxButtonId));
    text = dynamic_cast<GUIText*>(gui->FindControl(KGUI::MessageBoxTextId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text.rfind("Version 700 is not newer than this client's", 0), 0u) << text->text;
    EXPECT_TRUE(client.App().GetWindow()->IsRunning());
}

// The box is one: a plain message shown over the offer leaves no "Patch" in it, and its button
// closes it without starting the update.
TEST_F(GameScreenChatTest, APlainMessageOverTheUpdateOfferGetsAPlainCloseButton) {
    MainProtocolHost host(client.App());
    host.OfferUpdate(700);
    host.ShowMessageBox("Connecting", "Please wait.", true);
    KGUI* gui = client.App().GetWindow()->GetGUI();
    auto* button = dynamic_cast<GUIButton*>(gui->FindIn(KGUI::MessageBoxId, KGUI::MessageBoxButtonId));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label, "Close");
    EXPECT_TRUE(client.Click(KGUI::MessageBoxButtonId));
    EXPECT_TRUE(gui->IsRemovalQueued(KGUI::MessageBoxId)) << "the click closes the box";
    auto* text = dynamic_cast<GUIText*>(gui->FindIn(KGUI::MessageBoxId, KGUI::MessageBoxTextId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Please wait.") << "no update ran";
}

TEST_F(GameScreenChatTest, TheServersItemTextsAreDroppedWithoutAnItemLibrary) {
    client.App().EnterGame(1);
    ASSERT_NE(client.App().GetGameScreen(), nullptr);
    ChatChannel* main = ChatSystem::Instance()->FindChannel(ChatChannel::ServerType, "Main");
    ASSERT_NE(main, nullptr);
    std::string before = main->text->GetText();
    ChatSystem::Instance()->AddMessage({"", "_Item", 6, "You see a sword."});
    ChatSystem::Instance()->AddMessage({"Orc", "_Item", 6, "a speaker's line"});
    EXPECT_EQ(main->text->GetText(), before);
}
