// Windows that the server closes and opens again before the next frame are kept rather than built
// again: whatever the player's pointer was doing with the old opening (a button held, the title
// bar dragged) is over, as it is for a window built anew.
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/TradeAmountDialog.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/NoGuildDialog.h"

#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUIControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t Apple = 2050;

// A window as the server's messages open and close it; what it sends is written to `sent`.
class ServerWindow {
public:
    virtual ~ServerWindow() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

class TradeAmount : public ServerWindow {
public:
    TradeAmount(KWindow& window, std::vector<std::string>& sent)
        : dialog(window, {[&sent](int item, uint32_t amount, int buying) {
                     sent.push_back("trade " + std::to_string(item) + " " + std::to_string(amount) + " " +
                                    std::to_string(buying));
                 }}) {}
    void Open() override { dialog.OpenWindow({Apple, 5, 120, true, false}); }
    void Close() override { dialog.Close(); }

private:
    TradeAmountDialog dialog;
};

class ShopList : public ServerWindow {
public:
    ShopList(KWindow& window, std::vector<std::string>& sent) : shop(window, Requests(sent)) {}
    void Open() override {
        shop.ClearOffers();
        shop.AddOffer({Apple, 5, 5, true, 0});
        shop.OpenWindow();
    }
    void Close() override { shop.Hide(); }

private:
    static ShoplistWindow::Requests Requests(std::vector<std::string>& sent) {
        ShoplistWindow::Requests requests;
        requests.select = [&sent](uint32_t item, int sell) {
            sent.push_back("select " + std::to_string(item) + " " + std::to_string(sell));
        };
        return requests;
    }
    ShoplistWindow shop;
};

class NoGuild : public ServerWindow {
public:
    NoGuild(KWindow& window, std::vector<std::string>& sent)
        : dialog(window, {[&sent](const std::string& name) { sent.push_back("create " + name); },
                          [&sent](uint32_t guild) { sent.push_back("join " + std::to_string(guild)); }, {}}) {}
    void Open() override {
        dialog.ClearGuilds();
        dialog.AddGuild({7, "Ferrymen"});
        dialog.OpenWindow();
    }
    void Close() override { dialog.Close(); }

private:
    NoGuildDialog dialog;
};

class Guild : public ServerWindow {
public:
    Guild(KWindow& window, std::vector<std::string>& sent) : guild(window, Requests(sent)) {}
    void Open() override {
        GuildData data;
        data.name = "Ferrymen";
        data.message = "Meet at dusk.";
        data.permission = GuildWindow::LeaderPermission;
        data.ranks = {{1, GuildWindow::LeaderPermission, 0, "Leader"}};
        data.members = {{10, 1, "Aldric", ""}};
        guild.SetGuild(data);
        guild.OpenWindow();
    }
    void Close() override { guild.Close(); }

private:
    static GuildWindow::Requests Requests(std::vector<std::string>& sent) {
        GuildWindow::Requests requests;
        requests.setMessage = [&sent](const std::string& text) { sent.push_back("message " + text); };
        requests.playerName = [] { return std::string("Aldric"); };
        return requests;
    }
    GuildWindow guild;
};

struct Case {
    const char* name;
    int windowId;
    // A button whose click the player would see: it sends a request or closes the window.
    int buttonId;
    std::function<std::unique_ptr<ServerWindow>(KWindow&, std::vector<std::string>&)> make;
};

template <typename Window> Case Of(const char* name, int windowId, int buttonId) {
    return {name, windowId, buttonId, [](KWindow& window, std::vector<std::string>& sent) {
                return std::make_unique<Window>(window, sent);
            }};
}

const Case Cases[] = {
    Of<TradeAmount>("trade amount", TradeAmountDialog::WindowId, TradeAmountDialog::TradeId),
    Of<ShopList>("shop list", ShoplistWindow::WindowId, ShoplistWindow::CloseId),
    Of<NoGuild>("no guild", NoGuildDialog::WindowId, NoGuildDialog::CloseId),
    Of<Guild>("guild", GuildWindow::WindowId, GuildWindow::SetMessageId),
};

// What the player held when the server closed the window: a button, the title bar, or nothing
// (then the player clicks the button once the window is back).
enum class Held { Button, TitleBar, Nothing };

// What the player sees after letting go: what was sent, whether the window is open and where.
struct Outcome {
    std::vector<std::string> sent;
    bool open = false;
    int x = 0;
    int y = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    out << (outcome.open ? "open" : "closed") << " at " << outcome.x << "," << outcome.y << " sent";
    for (const std::string& line : outcome.sent)
        out << " [" << line << "]";
    return out;
}

class KeptWindowInputTest : public testing::Test {
protected:
    KeptWindowInputTest() {
        items.Add(Apple).name = "apple";
        test.UseFixedWidthFont(7);
    }

    // The player presses on the held part and keeps the button down; the server closes the
    // window and opens it again, with a frame in between (the window is built anew) or not (it
    // is kept); then the player lets go.
    Outcome Run(const Case& c, Held held, bool frameBetween) {
        Outcome outcome;
        std::unique_ptr<ServerWindow> shown = c.make(test.window, outcome.sent);
        shown->Open();
        if (held == Held::Nothing)
            return ClickAfterReopening(c, std::move(shown), outcome, frameBetween);
        GUIControl* part = held == Held::Button ? test.gui.FindControl(c.buttonId) : test.gui.FindWindow(c.windowId);
        EXPECT_NE(part, nullptr);
        if (!part)
            return outcome;
        // The middle of the button, or a point of the title bar.
        const int x = part->x + (held == Held::Button ? part->width / 2 : 40);
        const int y = part->y + (held == Held::Button ? part->height / 2 : 8);
        test.gui.OnMouseMove(x, y);
        test.gui.Draw();
        test.gui.OnMouseDown(x, y, 0);
        shown->Close();
        if (frameBetween)
            test.gui.Draw();
        shown->Open();
        // The button is let go where it was pressed; the title bar is dragged first.
        const int moved = held == Held::Button ? 0 : 100;
        test.gui.OnMouseMove(x + moved, y + moved);
        test.gui.OnMouseUp(x + moved, y + moved, 0);
        test.gui.Draw();
        if (GUIControl* window = test.gui.FindWindow(c.windowId)) {
            outcome.open = true;
            outcome.x = window->x;
            outcome.y = window->y;
        }
        shown.reset();
        test.gui.Draw();
        return outcome;
    }

    Outcome ClickAfterReopening(const Case& c, std::unique_ptr<ServerWindow> shown, Outcome& outcome,
                                bool frameBetween) {
        test.gui.Draw();
        shown->Close();
        if (frameBetween)
            test.gui.Draw();
        shown->Open();
        test.gui.Draw();
        GUIControl* button = test.gui.FindControl(c.buttonId);
        EXPECT_NE(button, nullptr);
        if (button) {
            const int x = button->x + button->width / 2;
            const int y = button->y + button->height / 2;
            test.gui.OnMouseMove(x, y);
            test.gui.Draw();
            test.gui.OnMouseDown(x, y, 0);
            test.gui.OnMouseUp(x, y, 0);
        }
        test.window.ProcessEvents();
        test.gui.Draw();
        outcome.open = test.gui.FindWindow(c.windowId) != nullptr;
        shown.reset();
        test.gui.Draw();
        return outcome;
    }

    ScopedItemTypes items;
    GuiTestWindow test{1000, 700};
};

// A button held, or the title bar, while the server closed the window and opened it again
// before the next frame: letting go on the kept window does what it does on a window built anew
// (nothing is clicked, nothing moves), not what the old opening started.
TEST_F(KeptWindowInputTest, WhatThePlayerHeldWhenTheWindowClosedIsOverOnTheKeptWindow) {
    for (const Case& c : Cases)
        for (Held held : {Held::Button, Held::TitleBar}) {
            SCOPED_TRACE(std::string(c.name) + (held == Held::Button ? ", button" : ", title bar"));
            const Outcome built = Run(c, held, true);
            EXPECT_TRUE(built.sent.empty()) << built;
            EXPECT_TRUE(built.open) << built;
            EXPECT_EQ(Run(c, held, false), built);
        }
}

// Taken back from closing, the window answers the player's click on its button as one built anew
// does: the same request, or the same closing.
TEST_F(KeptWindowInputTest, AClickOnTheKeptWindowDoesWhatItDoesOnOneBuiltAnew) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const Outcome built = Run(c, Held::Nothing, true);
        EXPECT_TRUE(!built.sent.empty() || !built.open) << built;
        EXPECT_EQ(Run(c, Held::Nothing, false), built);
    }
}

} // namespace
