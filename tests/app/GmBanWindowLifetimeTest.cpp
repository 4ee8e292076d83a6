// The game masters' ban tool is one for the program's run: the name it asked the server about
// last, in one game screen, is still the last in the next, whose window therefore asks about its
// empty name box at once. Opened by the server, it leaves the keyboard where it was.
#include "DevServer.h"
#include "SdlEvents.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "dialogs/library_social/CrashReportingConsentDialog.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "protocol/ClientOpcode.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

class GmBanWindowLifetimeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        gui = client.App().GetWindow()->GetGUI();
        if (GUIControl* consent = gui->FindControl(CrashReportingConsentDialog::WindowId))
            gui->RemoveControl(consent, true);
    }

    bool FrameUntil(const std::function<bool()>& done) {
        return WaitUntil([&] {
            client.RunOneFrame();
            return done();
        });
    }

    // Enters the world on a fresh connection and has the server open the ban tool.
    void EnterAndOpen() {
        ASSERT_TRUE(client.ConnectTo(server));
        client.App().EnterGame(1);
        client.RunOneFrame();
        GUIControl* typing = gui->focus;
        server.Control("game/message", json{{"name", "BanWindowOpen"}}.dump());
        ASSERT_TRUE(FrameUntil([&] { return gui->FindWindow(GmBanWindow::WindowId) != nullptr; }));
        EXPECT_EQ(gui->focus, typing) << "the keyboard stays where it was";
    }

    // The game master clicks into the name box and types.
    void Type(const char* text) {
        ASSERT_TRUE(client.Click(GmBanWindow::NameId));
        SdlEvents::Push({SdlEvents::Text(text)});
        client.RunOneFrame();
    }

    std::string Name() { return dynamic_cast<GUITextbox*>(gui->FindControl(GmBanWindow::NameId))->GetText(); }

    // The names the server was asked about, in order.
    std::vector<std::string> NamesAsked() {
        json filter{{"opcode", static_cast<int>(ClientOpcode::BanStatusRequest)}};
        const json log = json::parse(server.Control("game/log", filter.dump()));
        std::vector<std::string> names;
        for (const json& request : log["requests"])
            names.push_back(request["fields"]["name"]);
        return names;
    }

    // Frames for well past the half second between two queries.
    void Rest() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        while (std::chrono::steady_clock::now() < until)
            client.RunOneFrame();
    }

    StartedClient client;
    DevServer server;
    KGUI* gui = nullptr;
};

} // namespace

TEST_F(GmBanWindowLifetimeTest, TheLastNameAskedAboutOutlivesTheGameScreen) {
    using Names = std::vector<std::string>;
    EnterAndOpen();
    Rest();
    EXPECT_EQ(NamesAsked(), Names{}) << "an empty box is the name asked about last at the start";
    Type("Grimbold");
    ASSERT_EQ(Name(), "Grimbold");
    ASSERT_TRUE(FrameUntil([&] { return NamesAsked() == Names{"Grimbold"}; }));

    // The session ends: the server forgets its log and closes the connection.
    server.Control("game/reset");
    ASSERT_TRUE(FrameUntil([&] { return client.App().GetGameScreen() == nullptr; }));

    EnterAndOpen();
    Rest();
    EXPECT_EQ(NamesAsked(), Names{""}) << "the empty box differs from the name asked about last";
    Type("Grimbold");
    EXPECT_TRUE(FrameUntil([&] { return NamesAsked() == Names{"", "Grimbold"}; }));
}
