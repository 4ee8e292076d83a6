// The pet library and the pet's edit window: the rows the store's pets make, what the action
// button says and does for an owned and a locked pet, and the rename line that Save and Enter send.
#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "dialogs/library_social/PetEditDialog.h"
#include "dialogs/library_social/PetShopDialog.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/StoreRequests.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PetRequests : public StoreRequests {
public:
    void SendDataRequest(int kind, int argument) override {
        sent.push_back(std::to_string(kind) + " " + std::to_string(argument));
    }
    void SendPremiumShopRequest() override {}
    void SendLibraryOpcode75(int) override {}
    void SendLibraryOpcode81(const std::string&, int, int, int, int) override {}

    std::vector<std::string> sent;
};

PetInfo Pet(const std::string& name, bool owned, int look = 13425) {
    PetInfo pet;
    pet.name = name;
    pet.description = "A pet called " + name;
    pet.look.look = look;
    pet.owned = owned;
    return pet;
}

class PetDialogsTest : public testing::Test {
protected:
    PetDialogsTest() { test.UseFixedWidthFont(7); }

    // Ownership of the dialog passes to the GUI, so shop is only a borrowed pointer. After the
    // window has closed it must not be used until another call here replaces it.
    PetShopDialog& OpenShop() {
        PetShopDialog::Requests shopRequests;
        shopRequests.summon = [this](const std::string& name) { summoned.push_back(name); };
        shopRequests.openWebPage = [this](const std::string& url) { pages.push_back(url); };
        shop = new PetShopDialog(library, std::move(shopRequests));
        test.gui.AddControl(shop, true);
        test.gui.Draw();
        return *shop;
    }
    // Draws a frame first, so a window that was asked to close has been removed by the time it is
    // looked up.
    bool Open(int id) {
        test.gui.Draw();
        return test.gui.FindWindow(id) != nullptr;
    }

    IsolatedConfig config;
    Options options;
    PetRequests requests;
    LibraryStore library{&requests, options};
    // After the store: the window it holds goes first.
    GuiTestWindow test{1000, 700};
    PetShopDialog* shop = nullptr;
    std::vector<std::string> summoned;
    std::vector<std::string> pages;
    std::vector<std::string> talked;
};

} // namespace

TEST_F(PetDialogsTest, BeforeThePetsArriveTheListIsEmptyAndTheActionDoesNothing) {
    OpenShop();
    // Opening alone sends this single request, kind 82 with argument 0.
    EXPECT_EQ(requests.sent, (std::vector<std::string>{"82 0"}));
    EXPECT_EQ(shop->GetList()->GetRowCount(), 0);
    shop->RunPetAction();
    EXPECT_TRUE(summoned.empty());
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(Open(PetShopDialog::WindowId));
}

TEST_F(PetDialogsTest, AnOwnedPetIsSummonedALockedOneOpensTheShopAndEitherCloses) {
    OpenShop();
    // Rows keep the store's order, Fang, Ember, Fang, without sorting and without merging the two
    // of one name.
    library.SetPets({Pet("Fang", true), Pet("Ember", false, 13186), Pet("Fang", false)});
    GUISelect& list = *shop->GetList();
    ASSERT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetItem(1)->text, "Ember");
    EXPECT_EQ(list.GetItem(1)->rightText, "Locked");
    EXPECT_EQ(list.GetItem(1)->icon, 13186);
    EXPECT_EQ(list.GetItem(0)->rightText, "Owned");
    list.SetSelected(1);
    test.gui.Draw();
    EXPECT_EQ(shop->GetActionButton()->label, "Purchase");
    // Bought outside the client: the next list makes it owned.
    library.SetPets({Pet("Fang", true), Pet("Ember", true, 13186), Pet("Fang", false)});
    // The list control survives the refresh, so the reference stays good; the row is selected
    // again before the label is read.
    list.SetSelected(1);
    test.gui.Draw();
    EXPECT_EQ(shop->GetActionButton()->label, "Summon");
    // This row's own entry is locked. The owner is looked up by name and the first Fang is owned,
    // so the button offers to summon it.
    list.SetSelected(2);
    test.gui.Draw();
    EXPECT_EQ(shop->GetActionButton()->label, "Summon") << "two of one name: the first counts";
    test.Click(*shop->GetActionButton());
    EXPECT_EQ(summoned, (std::vector<std::string>{"Fang"}));
    EXPECT_FALSE(Open(PetShopDialog::WindowId));

    OpenShop();
    library.SetPets({Pet("Ember", false)});
    // No row is selected by hand here: with a list that has arrived, the action applies to its
    // first pet, whereas in the test before an empty list left it without effect.
    shop->RunPetAction();
    EXPECT_EQ(pages, (std::vector<std::string>{"https://account.talvrinonline.com/shop"}));
    EXPECT_FALSE(Open(PetShopDialog::WindowId));
}

TEST_F(PetDialogsTest, SaveAndEnterSendTheRenameLineEvenForAnEmptyName) {
    struct Case {
        const char* what;
        const char* typed;
        bool enter;
        const char* sent;
    };
    // The empty name keeps the space after the command: the line is put together from the prefix
    // and the text without a check or a trim.
    const Case cases[] = {
        {"Save", "Ash", false, "!petname Ash"},
        {"Enter", "Ash", true, "!petname Ash"},
        {"an empty name", "", false, "!petname "},
    };
    for (const Case& c : cases) {
        // Emptied each round, so the comparison below also shows that one action sends exactly one
        // line.
        talked.clear();
        auto* dialog = new PetEditDialog("Fang", [this](const std::string& text) { talked.push_back(text); });
        test.gui.AddControl(dialog, true);
        test.gui.Draw();
        EXPECT_EQ(dialog->GetNameBox()->GetText(), "Fang");
        EXPECT_EQ(test.gui.focus, dialog->GetNameBox());
        // Enter in the name box reaches Save through the window's default button, which is why the
        // Enter case needs both this and the focus.
        EXPECT_EQ(test.gui.defaultButtonId, PetEditDialog::SaveId);
        dialog->GetNameBox()->SetText(c.typed);
        if (c.enter)
            test.gui.OnKeyDown(SDLK_RETURN, SDLK_RETURN, false, false);
        else
            test.Click(PetEditDialog::SaveId);
        EXPECT_EQ(talked, (std::vector<std::string>{c.sent})) << c.what;
        // The window has to be gone before the next round, which looks up Save by the same id.
        EXPECT_FALSE(Open(PetEditDialog::WindowId)) << c.what;
    }
}
