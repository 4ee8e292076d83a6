// A window closed and built again while an input walk runs: the old copy is deleted only once
// the walk has ended, after the new one was built, and its going must leave its owner with the new
// one (the owner's pointers into the window stay those of the window shown).
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/library_social/HouseWindow.h"

#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A window's owner: it opens and closes the window, and tells whether it still reaches the
// window shown.
class Owner {
public:
    virtual ~Owner() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool ReachesTheWindowShown() = 0;
};

class Market : public Owner {
public:
    explicit Market(GuiTestWindow& test) : market(test.window, {}) {}
    void Open() override { market.OpenWindow(); }
    void Close() override { market.Close(); }
    bool ReachesTheWindowShown() override { return market.IsOpen(); }

private:
    MarketWindow market;
};

class House : public Owner {
public:
    explicit House(GuiTestWindow& test) : test(test), house(test.window, {}) {}
    void Open() override { Show("Wren"); }
    void Close() override { house.Close(); }
    bool ReachesTheWindowShown() override {
        Show("Tobin");
        auto* people = dynamic_cast<GUISelect*>(test.gui.FindControl(HouseWindow::PeopleId));
        return people && people->GetRowCount() == 1 && people->GetItem(0)->text == "Tobin";
    }

private:
    void Show(const std::string& invitee) {
        HouseManagement shown;
        shown.name = "Meadow Hut";
        shown.invitees = {{invitee, false}};
        house.SetHouse(shown);
        house.OpenWindow();
        house.UpdateControls();
    }
    GuiTestWindow& test;
    HouseWindow house;
};

struct Case {
    const char* name;
    std::function<std::unique_ptr<Owner>(GuiTestWindow&)> make;
};

template <typename Made> Case Of(const char* name) {
    return {name, [](GuiTestWindow& test) { return std::make_unique<Made>(test); }};
}

TEST(ReplacedWindowTest, AWindowBuiltWhileItsOldCopyWaitsForDeletionStaysItsOwners) {
    for (const Case& c : {Of<Market>("market"), Of<House>("house")}) {
        SCOPED_TRACE(c.name);
        GuiTestWindow test{1000, 700};
        test.UseFixedWidthFont(7);
        std::unique_ptr<Owner> owner = c.make(test);
        owner->Open();
        // A button of the interface whose press closes and opens the window within one walk.
        auto* button = new GUIButton;
        button->SetRect(0, 0, 40, 20);
        button->onClick = [&owner](int, int) {
            owner->Close();
            owner->Open();
        };
        test.gui.AddControl(button, true);
        test.Click(*button);
        test.gui.Draw();
        EXPECT_TRUE(owner->ReachesTheWindowShown());
    }
}

} // namespace
