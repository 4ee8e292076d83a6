// The side windows of the game screen in the demo world: the first-run layout kept within the
// columns' height, what the windows show of the development server's data, and the party
// window's height, which the player sets and party messages keep.
#include "DevServer.h"
#include "SdlEvents.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "dialogs/items_economy/DungeonWindow.h"
#include "dialogs/library_social/PetEditDialog.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "gui/GUIScrollbar.h"
#include "panels/BattleWindow.h"
#include "panels/CStatus.h"
#include "panels/FishingWindow.h"
#include "panels/Party.h"
#include "panels/PetActionsControl.h"
#include "panels/PetSideWindow.h"
#include "panels/SideColumn.h"
#include "protocol/ClientOpcode.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The client entered into the development server's demo world with the whole entry, whose
// statistics carry the pet.
class GameScreenSideWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        server.Control("game/world", json{{"full", true}, {"roam", false}, {"animations", false}}.dump());
        server.Control("game/ticket", json{{"ticket", "t-side"}, {"character", "Aldric"}}.dump());
        Protocol& protocol = *client.App().GetProtocol();
        protocol.SetLoginTicket("t-side");
        protocol.SetCharacterName("Aldric");
        ASSERT_TRUE(client.ConnectTo(server));
        ASSERT_TRUE(WaitUntil([&] {
            client.RunOneFrame();
            screen = client.App().GetGameScreen();
            return screen != nullptr;
        }));
    }

    // After one more frame, the payloads (hex) of the requests with that opcode the server logged.
    std::vector<std::string> LoggedPayloads(int opcode) {
        client.RunOneFrame();
        std::vector<std::string> payloads;
        const json log = json::parse(server.Control("game/log", json{{"opcode", opcode}}.dump()));
        for (const auto& request : log["requests"])
            payloads.push_back(request["payload"]);
        return payloads;
    }

    // Sends the server messages in one batch, followed by a status text, and reads until that has
    // come.
    void Receive(std::vector<std::string> names) {
        StatusText::Instance()->status.lines.clear();
        names.push_back("StatusText");
        server.Control("game/message", json{{"names", names}, {"together", true}}.dump());
        ASSERT_TRUE(WaitUntil([&] {
            client.App().PollConnection();
            return !StatusText::Instance()->status.lines.empty();
        }));
    }

    DevServer server;
    StartedClient client;
    GameScreen* screen = nullptr;
};

// A text as the server's log shows payloads: lower-case hex.
std::string Hex(const std::string& text) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += Digits[c >> 4];
        hex += Digits[c & 15];
    }
    return hex;
}

} // namespace

TEST_F(GameScreenSideWindowsTest, TheFirstRunLayoutFitsTheColumnsHeight) {
    client.RunOneFrame();
    KWindow& window = *client.App().GetWindow();
    int w = window.GetWidth();
    int h = window.GetHeight();
    int rightX = w - screen->rightColumn->GetWidth();
    for (const auto& side : screen->sideWindows) {
        const GUIDialog* dialog = side->ShownDialog();
        if (!dialog)
            continue;
        SCOPED_TRACE(side->GetFullTitle());
        EXPECT_LE(dialog->y + dialog->requestedHeight, h);
        EXPECT_TRUE(dialog->x == 0 || dialog->x == rightX) << dialog->x;
        EXPECT_FALSE(side->IsMinimized());
    }
    // The left column's last windows went to the right one, below what stood there.
    EXPECT_EQ(screen->petSideWindow->GetDialog()->x, rightX);
    EXPECT_EQ(screen->battleWindow->GetDialog()->x, rightX);

    // A smaller window: what no column has room for keeps only its title bar.
    window.SetSize(w, 500);
    client.RunOneFrame();
    for (const SideColumn* column : {screen->leftColumn.get(), screen->rightColumn.get()})
        EXPECT_LE(column->StackedHeight(), 500);
}

TEST_F(GameScreenSideWindowsTest, FishingAndPetWindowsShowTheDemoWorldAndThePetCommandsReachTheServer) {
    PetSideWindow& pet = *screen->petSideWindow;
    ASSERT_TRUE(WaitUntil([&] {
        client.RunOneFrame();
        return pet.GetShownTitle() == "Fang (lv. 12)";
    }));
    // The server's equipment: flowers in the pet's slot, apples as bait in the middle fishing slot.
    constexpr uint16_t Flowers = 3114, Apple = 3115;
    ASSERT_TRUE(WaitUntil([&] {
        client.RunOneFrame();
        std::optional<ItemSlotInfo> bait = screen->fishingWindow->FindSlot(14);
        return bait && bait->itemId == Apple;
    }));
    EXPECT_EQ(screen->fishingWindow->FindSlot(14)->count, 5);
    EXPECT_EQ(screen->fishingWindow->FindSlot(13)->itemId, 0);
    EXPECT_EQ(pet.FindSlot(16)->itemId, Flowers);
    PetActionsControl& actions = *pet.GetActions();
    EXPECT_FALSE(actions.HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(actions.lootButton->icon, PetActionsControl::LootOnIcon);
    actions.hideButton->Click(0, 0);
    actions.lootButton->Click(0, 0);
    std::vector<std::string> commands;
    ASSERT_TRUE(WaitUntil([&] {
        commands = LoggedPayloads(static_cast<int>(ClientOpcode::Pet));
        return commands.size() >= 2;
    }));
    EXPECT_EQ(commands, (std::vector<std::string>{"5204", "5202"}));
}

TEST_F(GameScreenSideWindowsTest, ThePartyWindowKeepsTheHeightThePlayerDragsItToWhilePartyMessagesCome) {
    Receive({"Party"});
    client.RunOneFrame();
    GUIDialog& dialog = *screen->party->GetDialog();
    ASSERT_EQ(screen->party->ShownDialog(), &dialog);
    ASSERT_EQ(screen->party->members.size(), 2u);
    EXPECT_EQ(dialog.maxHeight, 138) << "the two members' rows";
    // The player drags the lower edge to 110 pixels below the top.
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    const int x = dialog.x + dialog.width / 2;
    const int top = dialog.y;
    gui.OnMouseMove(x, top + dialog.height - 2);
    gui.OnMouseDown(x, top + dialog.height - 2, 0);
    gui.OnMouseMove(x, top + 110);
    gui.OnMouseUp(x, top + 110, 0);
    client.RunOneFrame();
    ASSERT_EQ(dialog.height, 110);
    for (int message = 0; message < 2; ++message) {
        Receive({"Party"});
        client.RunOneFrame();
        EXPECT_EQ(dialog.height, 110) << message;
        EXPECT_EQ(dialog.requestedHeight, 110) << message;
    }
}

// The Abilities window scrolled so that the stamina row's button would lie on the "Skills" tab: a
// click there is the tab's alone and asks nothing of the server; the button, back in the list, still
// sends its request.
TEST_F(GameScreenSideWindowsTest, AClickOnTheSkillsTabOverAScrolledStaminaRowSendsNoStaminaRequest) {
    CStatus& status = *screen->status;
    GUIDialog& dialog = *status.GetDialog();
    ASSERT_EQ(status.ShownDialog(), &dialog);
    // The rows above the stamina row are 84 pixels high: 36 steps of 3 bring its button from 137
    // to 29 pixels below the window's top, onto the tab.
    status.scrollbar->SetValue(36);
    client.RunOneFrame();
    GUIButton& stamina = *status.GetStaminaButton();
    GUIButton* skills = nullptr;
    for (GUIControl* child : dialog.children)
        if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == "Skills")
            skills = button;
    ASSERT_NE(skills, nullptr);
    auto click = [&](int x, int y) {
        SdlEvents::Push({SdlEvents::Motion(x, y)});
        client.RunOneFrame();
        SdlEvents::Push({SdlEvents::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                         SdlEvents::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
        client.RunOneFrame();
    };
    const int x = stamina.x + stamina.width / 2;
    const int y = stamina.y + stamina.height / 2;
    ASSERT_TRUE(skills->Contains(x, y)) << "the row lies under the tab";
    click(x, y);
    EXPECT_EQ(status.scrollbar->value, 0) << "the tab took the click";

    // 25 steps bring it into the list.
    status.scrollbar->SetValue(25);
    client.RunOneFrame();
    ASSERT_FALSE(stamina.HasFlag(GUIControlFlag::Hidden));
    click(stamina.x + stamina.width / 2, stamina.y + stamina.height / 2);
    // A request sent after both clicks: once the server has it, it has whatever they sent.
    client.App().GetProtocol()->SendQuestLogRequest();
    ASSERT_TRUE(WaitUntil([&] { return !LoggedPayloads(static_cast<int>(ClientOpcode::QuestLogRequest)).empty(); }));
    EXPECT_EQ(LoggedPayloads(static_cast<int>(ClientOpcode::StatusOpcode90)), std::vector<std::string>{"5a"})
        << "only the button's own click";
}

// Edit Pet's Save (Enter, its default button) and the pet window's edit button in one event pump:
// a button clicks only when the last drawn frame had the pointer on it, so Enter is what closes
// Edit Pet while the pointer rests on the edit button. The old Edit Pet goes at once and a new one
// opens, and the removal Save queued goes with the old window: the dungeon window's Hard button,
// which shares Edit Pet's id, stays, and the dungeon window works on.
TEST_F(GameScreenSideWindowsTest, EditPetClosedAndOpenedInOnePumpLeavesTheDungeonWindowWhole) {
    PetSideWindow& pet = *screen->petSideWindow;
    ASSERT_TRUE(WaitUntil([&] {
        client.RunOneFrame();
        return pet.GetShownTitle() == "Fang (lv. 12)";
    }));
    // A dungeon of three difficulties, Hard unlocked by 30 Normal completions.
    const std::string crypt = "6100" "0500" "4372797074" "03" "1e000000" + std::string(5 * 8, '0') +
                              std::string(4 + 8 + 8, '0') + std::string(3 * 8, '0');
    server.Control("game/send", json{{"frames", {crypt}}}.dump());
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    ASSERT_TRUE(WaitUntil([&] {
        client.RunOneFrame();
        return gui.FindIn(DungeonWindow::WindowId, DungeonWindow::FirstDifficultyId + 1) != nullptr;
    }));
    auto& dungeon = dynamic_cast<DungeonWindow&>(*gui.FindWindow(DungeonWindow::WindowId));
    ASSERT_EQ(PetEditDialog::WindowId, DungeonWindow::FirstDifficultyId + 1);

    GUIButton& edit = *pet.GetEditButton();
    client.Click(edit);
    client.RunOneFrame();
    GUIControl* editPet = gui.FindWindow(PetEditDialog::WindowId);
    ASSERT_NE(editPet, nullptr);
    const int x = edit.x + edit.width / 2;
    const int y = edit.y + edit.height / 2;
    SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_RETURN), SdlEvents::Key(SDL_KEYUP, SDLK_RETURN),
                     SdlEvents::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                     SdlEvents::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
    client.RunOneFrame();
    client.RunOneFrame();

    GUIControl* reopened = gui.FindWindow(PetEditDialog::WindowId);
    EXPECT_NE(reopened, nullptr) << "the edit button opened Edit Pet again";
    EXPECT_NE(reopened, editPet);
    const std::vector<GUIButton*>& difficulties = dungeon.GetDifficultyButtons();
    ASSERT_EQ(difficulties.size(), 3u);
    EXPECT_EQ(gui.FindIn(DungeonWindow::WindowId, DungeonWindow::FirstDifficultyId + 1), difficulties[1]);
    client.Click(*difficulties[1]);
    client.RunOneFrame();
    EXPECT_EQ(dungeon.GetSelected(), 1);
    client.Click(*difficulties[0]);
    client.RunOneFrame();
    EXPECT_EQ(dungeon.GetSelected(), 0);
}

// Edit Pet's Save, by Enter or a click, sends the rename line and nothing else, and Close sends
// nothing; either way the window goes and the keyboard returns to the chat line, which keeps the
// line the player had begun there.
TEST_F(GameScreenSideWindowsTest, EditPetClosesToTheChatLineWithoutSendingItsText) {
    PetSideWindow& pet = *screen->petSideWindow;
    ASSERT_TRUE(WaitUntil([&] {
        client.RunOneFrame();
        return pet.GetShownTitle() == "Fang (lv. 12)";
    }));
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    auto sentLines = [&] {
        size_t renames = 0, unsent = 0;
        for (const std::string& payload : LoggedPayloads(static_cast<int>(ClientOpcode::Talk))) {
            renames += payload.find(Hex("!petname Fang")) != std::string::npos;
            unsent += payload.find(Hex("unsent")) != std::string::npos;
        }
        return std::make_pair(renames, unsent);
    };
    enum class Way { Enter, ClickSave, ClickClose };
    struct Case {
        const char* what;
        Way way;
    };
    const Case cases[] = {{"Enter", Way::Enter}, {"Save", Way::ClickSave}, {"Close", Way::ClickClose}};
    size_t renames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->chatLine->SetText("unsent");
        client.Click(*pet.GetEditButton());
        client.RunOneFrame();
        auto* editPet = dynamic_cast<PetEditDialog*>(gui.FindWindow(PetEditDialog::WindowId));
        ASSERT_NE(editPet, nullptr);
        ASSERT_EQ(gui.focus, editPet->GetNameBox());
        if (c.way == Way::Enter) {
            SdlEvents::Push(
                {SdlEvents::Key(SDL_KEYDOWN, SDLK_RETURN), SdlEvents::Key(SDL_KEYUP, SDLK_RETURN)});
        } else {
            GUIControl* button = c.way == Way::ClickSave
                                     ? gui.FindIn(PetEditDialog::WindowId, PetEditDialog::SaveId)
                                     : editPet->GetChildren().back();
            ASSERT_EQ(dynamic_cast<GUIButton&>(*button).label, c.way == Way::ClickSave ? "Save" : "Close");
            const int x = button->x + button->width / 2;
            const int y = button->y + button->height / 2;
            SdlEvents::Push({SdlEvents::Motion(x, y)});
            client.RunOneFrame();
            SdlEvents::Push({SdlEvents::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                             SdlEvents::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
        }
        client.RunOneFrame();
        client.RunOneFrame();
        EXPECT_EQ(gui.FindWindow(PetEditDialog::WindowId), nullptr);
        EXPECT_EQ(gui.focus, screen->chatLine);
        EXPECT_EQ(screen->chatLine->GetText(), "unsent");
        if (c.way != Way::ClickClose)
            ++renames;
        std::pair<size_t, size_t> sent;
        WaitUntil([&] {
            sent = sentLines();
            return sent.first >= renames;
        });
        EXPECT_EQ(sent, std::make_pair(renames, size_t{0}));
    }
}
