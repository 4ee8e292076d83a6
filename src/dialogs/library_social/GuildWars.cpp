// The guild window's wars:
//   AddWarsTab, FillWars, UpdateWarButtons   the "Guild Wars" tab
//   AcceptWar, EndWar, AskAboutSelectedWar   each after the player confirms
//   OpenCreateWar, CreateWar                 "Create New War": declaring a war on a guild
#include "dialogs/library_social/GuildWindow.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <algorithm>

namespace {

constexpr uint32_t LabelColour = 0xffc8c8c8;
constexpr int WarRowHeight = 35;
// A war declared on the guild and not yet accepted has a status beginning with this.
constexpr const char* NotAccepted = "Not accepted";

constexpr const char* AcceptTitle = "Accept War";
constexpr const char* AcceptText =
    "Are you sure you want to accept and\nimmediately begin the selected guild war?";
constexpr const char* EndTitle = "Cancel War";
constexpr const char* EndText = "Are you sure you want to end or\ncancel the selected war immediately?";

// A null control or one that is no textbox gives an empty text, so the result of Find can be
// passed in unchecked.
std::string BoxText(GUIControl* control) {
    auto* box = dynamic_cast<GUITextbox*>(control);
    return box ? box->GetText() : std::string();
}

} // namespace

// Called by BuildMainWindow after built has been reset and before ShowTab. The buttons take the
// same rectangles as those of the management tab, so only one of the two sets may be visible at a
// time.
void GuildWindow::AddWarsTab(GUIDialog& dialog) {
    auto* list = new GUISelect;
    list->id = WarsListId;
    list->rowHeight = WarRowHeight;
    list->SetRect(dialog.x + 20, dialog.y + 65, 560, 335);
    dialog.AddChild(list, true);
    GUIButton* accept = AddDialogButton(dialog, "Accept", AcceptWarId, 21, 409, 186, 25);
    accept->onClick = [this](int, int) { AcceptWar(); };
    GUIButton* end = AddDialogButton(dialog, "Surrender / Cancel", EndWarId, 207, 409, 186, 25);
    end->onClick = [this](int, int) { EndWar(); };
    GUIButton* create = AddDialogButton(dialog, "Create New War", CreateWarId, 393, 409, 186, 25);
    create->onClick = [this](int, int) { OpenCreateWar(); };
    built.wars = list;
    // ShowTab hides and shows the tab through this list; a control added to the tab but not
    // entered here would stay visible over the other one.
    built.warControls = {list, accept, end, create};
}

void GuildWindow::FillWars() {
    const BuiltControls* controls = Built();
    if (!controls)
        return;
    GUISelect* list = controls->wars;
    // The rows of wars that come again unchanged are kept.
    std::string lossFee;
    // Row i is made from wars[i], the pairing SelectedWar counts on. The loss fee text is kept in
    // a string outside the callback, so it still exists when the callback has returned its row.
    list->Refill(static_cast<int>(wars.size()), [this, &lossFee](int i) {
        const GuildWarRecord& war = wars[static_cast<size_t>(i)];
        lossFee = "Loss fee " + std::to_string(static_cast<int>(war.lossFee)) + " gold";
        return GUISelect::RowTexts{war.title, war.status,
                                   war.loyaltyCode ? "Loyalty code enabled" : "Loyalty code disabled",
                                   lossFee};
    });
    list->LayoutScrollbar();
}

// Null without a main window or a selection, or when the selected row lies beyond the current
// wars. The pointer leads into wars and must not be kept across a SetGuild.
const GuildWarRecord* GuildWindow::SelectedWar() const {
    const BuiltControls* controls = Built();
    int row = controls ? controls->wars->selected : -1;
    return row >= 0 && row < static_cast<int>(wars.size()) ? &wars[static_cast<size_t>(row)] : nullptr;
}

// Runs from UpdateButtons after that has enabled the request buttons, so mostly it only takes
// rights away. Below leader permission the three war buttons are off; a leader without a selected
// war can still declare a new one.
void GuildWindow::UpdateWarButtons() {
    if (permission < LeaderPermission) {
        for (int id : {AcceptWarId, EndWarId, CreateWarId})
            SetEnabled(id, false);
        return;
    }
    const GuildWarRecord* war = SelectedWar();
    if (!war) {
        SetEnabled(AcceptWarId, false);
        SetEnabled(EndWarId, false);
        return;
    }
    // Searching backwards from position 0 can match only at the start, so this tests a prefix:
    // "Not accepted yet" enables the button, while a status with those words further in does not.
    SetEnabled(AcceptWarId, war->status.rfind(NotAccepted, 0) == 0);
}

void GuildWindow::AcceptWar() {
    AskAboutSelectedWar(AcceptTitle, AcceptText, requests.acceptWar);
}

void GuildWindow::EndWar() {
    AskAboutSelectedWar(EndTitle, EndText, requests.endWar);
}

// Asks first and sends only when the player confirms. The request must be a member of requests, as
// in AcceptWar and EndWar: the answer may come long after this call has returned, and it is still
// reached by reference.
void GuildWindow::AskAboutSelectedWar(const char* title, const char* text,
                                      const std::function<void(uint32_t war)>& request) {
    const GuildWarRecord* selected = SelectedWar();
    if (!selected || !requests.confirm)
        return;
    // The wars may change while the question is open: the answer goes to the war asked about, and
    // to none once that war is no longer listed.
    const uint32_t pickedId = selected->id;
    // The shared alive flag is copied into the answer and tested before anything else, because the
    // guild window may be gone by then, and with it wars and the request.
    requests.confirm(title, text, [this, lives = alive, pickedId, &request] {
        if (!*lives)
            return;
        bool listed = std::any_of(wars.begin(), wars.end(),
                                  [&](const GuildWarRecord& war) { return war.id == pickedId; });
        if (listed && request)
            Send([&] { request(pickedId); });
    });
}

void GuildWindow::OpenCreateWar() {
    GUIDialog* dialog = OpenCentredDialog(window, CreateWarWindowId, 400, 235, "Create New War");
    if (!dialog)
        return;
    // The handler only draws the panel and labels; the buttons of this window are not part of what
    // UpdateButtons switches.
    dialog->onAfterDraw = [this] { DrawCreateWar(); };
    AddDialogTextbox(*dialog, OpponentId, 125, 40, 255, 25);
    AddDialogTextbox(*dialog, DurationId, 125, 75, 255, 25);
    AddDialogTextbox(*dialog, LossFeeId, 125, 110, 255, 25);
    auto* loyalty = new GUICheckbox;
    loyalty->id = LoyaltyId;
    loyalty->label = "Enable loyalty code (no joining or leaving during war)";
    loyalty->framed = true;
    loyalty->SetRect(dialog->x + 20, dialog->y + 145, 360, 25);
    dialog->AddChild(loyalty, true);
    AddDialogLine(*dialog, 7, 190, 386);
    AddDialogButton(*dialog, "Create", CreateWarConfirmId, 92, 200, 95, 25)->onClick = [this](int, int) {
        CreateWar();
    };
    // The cancel handler needs nothing of the guild window, so it captures the GUI pointer alone.
    KGUI* gui = window.GetGUI();
    AddDialogButton(*dialog, "Cancel", CreateWarCancelId, 213, 200, 95, 25)->onClick = [gui](int, int) {
        gui->RemoveLater(CreateWarWindowId);
    };
}

void GuildWindow::DrawCreateWar() {
    GUIControl* dialog = window.GetGUI()->FindWindow(CreateWarWindowId);
    if (!dialog)
        return;
    DrawDialogPanel(window, *dialog, 10, 30, 85);
    // The labels fall at 45, 80 and 115, each 5 below the top of its textbox at 40, 75 and 110.
    // Their sequence and the step of 35 must follow the boxes in OpenCreateWar.
    int y = dialog->y + 45;
    for (const char* label : {"Opponent guild:", "Duration (days):", "Loss fee (each):"}) {
        DrawOutlinedText(window.GetGraphics(), label, dialog->x + 20, y, LabelColour);
        y += 35;
    }
}

// Without an opponent's name nothing is sent, yet the window is closed all the same. The texts are
// read before the removal is queued.
void GuildWindow::CreateWar() {
    const std::string opponent = BoxText(Find(OpponentId));
    if (!opponent.empty() && requests.declareWar) {
        // Each number as far as its leading digits go (0 without any); one too large for an int
        // goes out as the nearest end of the int range.
        const int days = ReadLeadingInt(BoxText(Find(DurationId)));
        const int fee = ReadLeadingInt(BoxText(Find(LossFeeId)));
        auto* loyalty = dynamic_cast<GUICheckbox*>(Find(LoyaltyId));
        // Capturing the locals by reference works because Send calls the function at once or drops
        // it, and does not store it. The casts wrap negative numbers: -1 becomes 4294967295.
        Send([&] {
            requests.declareWar(opponent, static_cast<uint32_t>(days), static_cast<uint32_t>(fee),
                                loyalty && loyalty->checked);
        });
    }
    window.GetGUI()->RemoveLater(CreateWarWindowId);
}
