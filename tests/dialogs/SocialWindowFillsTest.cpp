// Attaching a control hands the theme's colours down its whole subtree: the guild, house, online
// and pet windows keep their own fills once they are open and drawn.
#include "ChildOf.h"
#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HouseWindow.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "dialogs/library_social/PetShopDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/StoreRequests.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t TabStripFill = 0x32000000;
constexpr uint32_t PanelFill = 0x1e000000;

// Gives the LibraryStore something to send through, so a window that asks for data while opening
// sends nothing and needs no server.
class NoRequests : public StoreRequests {
public:
    void SendDataRequest(int, int) override {}
    void SendPremiumShopRequest() override {}
    void SendLibraryOpcode75(int) override {}
    void SendLibraryOpcode81(const std::string&, int, int, int, int) override {}
};

struct Fill {
    const char* control;
    // A function rather than a pointer, because the control does not exist until the window has
    // been opened.
    std::function<GUIControl*(KGUI&)> find;
    uint32_t colour;
};

struct Case {
    const char* window;
    // Opens the window; what it returns owns it until the fills are read.
    std::function<std::shared_ptr<void>(KWindow&, LibraryStore&)> open;
    std::vector<Fill> fills;
};

// Goes through the window's children because the strip is found by its type, not by an id. Gives
// null when the window is not open, which the test reports as a missing control.
GUITabgroup* TabStrip(KGUI& gui, int windowId) {
    GUIControl* window = gui.FindWindow(windowId);
    return window ? FirstChildOf<GUITabgroup>(*window) : nullptr;
}

// The tab strip's own fill, and none under its first and last tab.
std::vector<Fill> TabFills(int windowId) {
    // The inner function copies both values, as it is called long after TabFills has returned.
    auto tab = [windowId](bool first) {
        return [windowId, first](KGUI& gui) -> GUIControl* {
            GUITabgroup* tabs = TabStrip(gui, windowId);
            // Needs a strip with at least one tab, since front and back have no meaning on an
            // empty list. With a single tab both functions give the same control.
            return tabs ? (first ? tabs->GetTabs().front() : tabs->GetTabs().back()) : nullptr;
        };
    };
    return {{"tab strip", [windowId](KGUI& gui) { return TabStrip(gui, windowId); }, TabStripFill},
            {"first tab", tab(true), 0},
            {"last tab", tab(false), 0}};
}

// Takes the list by value, so a case can extend the result of TabFills within its own initialiser.
std::vector<Fill> With(std::vector<Fill> fills, Fill more) {
    fills.push_back(std::move(more));
    return fills;
}

} // namespace

TEST(SocialWindowFills, EachWindowKeepsItsOwnFillsOnceOpenAndDrawn) {
    const Case cases[] = {
        {"guild",
         [](KWindow& window, LibraryStore&) {
             auto guild = std::make_shared<GuildWindow>(window, GuildWindow::Requests{});
             // An empty guild is set before opening, so the window is built with data to show.
             guild->SetGuild(GuildData{});
             guild->OpenWindow();
             // The pointer to void still destroys a GuildWindow, because a shared_ptr remembers
             // how its object was made.
             return std::shared_ptr<void>(guild);
         },
         TabFills(GuildWindow::WindowId)},
        {"house",
         [](KWindow& window, LibraryStore&) {
             auto house = std::make_shared<HouseWindow>(window, HouseWindow::Requests{});
             house->OpenWindow();
             // Called after opening so that the fills are checked after an update too, not just as
             // first built.
             house->UpdateControls();
             return std::shared_ptr<void>(house);
         },
         With(TabFills(HouseWindow::WindowId),
              {"decorations", [](KGUI& gui) { return gui.FindControl(HouseWindow::DecorationsId); }, PanelFill})},
        {"online list",
         [](KWindow& window, LibraryStore&) {
             auto online = std::make_shared<OnlineListDialog>(window, OnlineListDialog::Requests{});
             online->OpenWindow();
             return std::shared_ptr<void>(online);
         },
         {{"list", [](KGUI& gui) { return gui.FindControl(OnlineListDialog::ListId); }, PanelFill}}},
        {"pet library",
         [](KWindow& window, LibraryStore& library) {
             // Built whole, then attached, as its toggle does; the interface owns it.
             auto* pets = new PetShopDialog(library, PetShopDialog::Requests{});
             // Attaching is the step that hands down the theme's colours, so the dialog must have
             // set its own fills again by the time they are read.
             window.GetGUI()->AddControl(pets, true);
             // Empty on purpose: the interface owns the dialog, and a second owner would delete it
             // twice.
             return std::shared_ptr<void>();
         },
         {{"list",
           [](KGUI& gui) -> GUIControl* {
               auto* pets = dynamic_cast<PetShopDialog*>(gui.FindWindow(PetShopDialog::WindowId));
               return pets ? pets->GetList() : nullptr;
           },
           PanelFill}}},
    };
    // Created before the options and the store so that it outlives them. The store is given
    // pointers or references to the others, so each is declared before the one that uses it.
    IsolatedConfig config;
    Options options;
    NoRequests requests;
    LibraryStore library{&requests, options};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // A new GUI for each case keeps one window's controls out of the next lookup. It is
        // destroyed before the library, which the pet window was built with.
        GuiTestWindow test{1000, 700};
        // Must stay alive until the fills are read, since a window object that is destroyed may
        // take its controls along. It goes before the GUI, being declared after it.
        std::shared_ptr<void> owner = c.open(test.window, library);
        test.gui.Draw();
        for (const Fill& fill : c.fills) {
            GUIControl* control = fill.find(test.gui);
            // Stops the test here, because the next line reads through the pointer.
            ASSERT_NE(control, nullptr) << fill.control;
            EXPECT_EQ(control->fillColor, fill.colour) << fill.control;
        }
    }
}
