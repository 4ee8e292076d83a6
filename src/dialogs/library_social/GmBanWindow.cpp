/*
 * Lets a game master look up a character's ban record and then ban, warn or unban that character.
 * OpenWindow builds the controls and hangs Draw and Update on the dialog's after-draw hook, so the
 * polling runs as long as the dialog is drawn. Update sends the status query; the answer comes
 * back through SetRecord, which only stores it, and a later frame carries it into the button and
 * the fields. The button's label doubles as the state of the form: Update reads it to see whether
 * the fields need switching, and PressBanButton reads it to choose between banning and lifting.
 */
#include "dialogs/library_social/GmBanWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <cstdlib>

namespace {

constexpr int Width = 450;
constexpr int Height = 400;
constexpr uint32_t StatusColour = 0xff808080;
constexpr uint32_t BannedColour = 0xff0000ff;
constexpr uint32_t NotBannedColour = 0xff00ff00;
constexpr const char* BanText = "Ban/warn";
constexpr const char* UnbanText = "Unban";
// The name box and the button are left out on purpose: with a banned character on show, another
// name can still be typed and the ban can still be lifted.
constexpr int LockedWhileBanned[] = {GmBanWindow::DaysId, GmBanWindow::CommentId, GmBanWindow::WarningId,
                                     GmBanWindow::RulesId};

// The leading decimal number of a text as the days of a ban: 0 without digits, cut to 16 bits.
int DaysOf(const std::string& text) {
    // strtoll stops at the first character that is no digit, so "7 days" gives 7. The cut to 16
    // bits keeps the remainder by 65536: 70000 becomes 4464.
    long long days = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(static_cast<uint16_t>(days));
}

} // namespace

// PressBanButton sends the first character of the chosen row, so each text must begin with its own
// single digit; a tenth rule would be sent as "1".
const char* const GmBanWindow::Rules[9] = {
    "1) Invalid name (namelocks, autowarning)",
    "2) Insults, racism etc. (warning or 1-14 day ban)",
    "3) Hassle in public chats (warning or 1-14 day ban)",
    "4) RL Trading, Adverts (warning or any length ban)",
    "5) 3rd party stuff+bots (bot = permaban, major ban)",
    "6) Trading / sharing (traded = permaban, major ban)",
    "7) Destruct. behav., weakness abuse (warning or any length ban)",
    "8) Excessive criticism (warning or any length ban)",
    "9) Invalid payment chargeback (permaban)",
};

GmBanWindow::GmBanWindow(KWindow& window, Requests requests, std::function<uint32_t()> ticks)
    : window(window), requests(std::move(requests)), ticks(std::move(ticks)) {}

void GmBanWindow::OpenWindow() {
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "Banish Player");
    if (!dialog)
        return;
    // Only the status text is emptied. record.banned stays, so for a record that still says banned
    // the first Update turns the new "Ban/warn" button into "Unban" and fills the fields again.
    record.status.clear();
    // Update runs after Draw, so what it changes in the controls is seen from the following frame.
    dialog->onAfterDraw = [this, dialog] {
        Draw(*dialog);
        Update();
    };
    AddDialogText(*dialog, "Player name:", 20, 43);
    AddDialogTextbox(*dialog, NameId, 105, 40, 325, 25);
    AddDialogText(*dialog, "Time in days:", 20, 113);
    AddDialogTextbox(*dialog, DaysId, 105, 110, 325, 25);
    AddDialogText(*dialog, "Comments:", 20, 143);
    AddDialogTextbox(*dialog, CommentId, 105, 140, 325, 25);
    AddDialogText(*dialog, "Warning:", 20, 173);
    auto* warning = new GUICheckbox;
    warning->id = WarningId;
    warning->SetRect(dialog->x + 105, dialog->y + 175, 15, 15);
    dialog->AddChild(warning, true);
    auto* rules = new GUISelect;
    rules->id = RulesId;
    rules->SetRect(dialog->x + 20, dialog->y + 198, 410, 137);
    dialog->AddChild(rules, true);
    for (const char* rule : Rules)
        rules->AddItem(rule, "", -1, "", "", nullptr, nullptr);
    // No rule is chosen until the game master picks one.
    rules->selected = -1;
    AddDialogLine(*dialog, 7, 354, 335);
    AddDialogButton(*dialog, BanText, BanButtonId, 117, 364, 95, 25)->onClick = [this](int, int) {
        PressBanButton();
    };
    AddDialogButton(*dialog, "Close", CloseId, 238, 364, 95, 25)->onClick = [this](int, int) { Close(); };
}

void GmBanWindow::Close() {
    KGUI* gui = window.GetGUI();
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}

// Takes effect through Update, which compares record.banned with the button's label; the controls
// are not touched here, so an answer may arrive while the window is closed.
void GmBanWindow::SetRecord(const BanRecord& given) {
    record = given;
    for (std::string* text : {&record.comment, &record.days, &record.status})
        if (text->size() > MaxRecordText)
            text->resize(MaxRecordText);
}

// An absent window or control reads as an empty text, so callers need no check of their own.
std::string GmBanWindow::TextOf(int id) const {
    auto* box = dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, id));
    return box ? box->GetText() : std::string();
}

void GmBanWindow::Draw(GUIDialog& dialog) {
    KGraphics* graphics = window.GetGraphics();
    KGUI* gui = window.GetGUI();
    const int x = dialog.x;
    const int y = dialog.y;
    graphics->DrawBevelBox(x + 10, y + 30, dialog.width - 20, dialog.height - 85, gui->root->lightColor,
                           gui->root->darkColor, DialogPanelFill);
    graphics->DrawBevelBox(x + 20, y + 70, dialog.width - 40, 35, gui->root->lightColor, gui->root->darkColor,
                           DialogPanelFill);
    // An empty status means that no answer has come since the window was opened or the last query
    // was sent; with a name in the box that is shown as "Updating...".
    if (!record.status.empty()) {
        DrawOutlinedText(graphics, record.status, x + 26, y + 73, StatusColour);
        if (record.banned)
            DrawOutlinedText(graphics, "Currently banned", x + 26, y + 86, BannedColour);
        else
            DrawOutlinedText(graphics, "Not banned", x + 26, y + 86, NotBannedColour);
    } else if (!TextOf(NameId).empty()) {
        DrawOutlinedText(graphics, "Updating...", x + 26, y + 73, StatusColour);
    }
}

void GmBanWindow::Update() {
    KGUI* gui = window.GetGUI();
    if (!gui->FindWindow(WindowId))
        return;
    std::string name = TextOf(NameId);
    uint32_t now = ticks();
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFF00 to
    // 0x00000100 it is 512, which is more than 500. A name typed too early is not lost, since it
    // still differs from lastQueried on the next frame.
    if (name != lastQueried && now - lastQueryTime > static_cast<uint32_t>(QueryIntervalMs)) {
        lastQueryTime = now;
        lastQueried = name;
        // Without this the previous character's status would stand beside the new name until the
        // answer comes.
        record.status.clear();
        if (requests.banStatus)
            requests.banStatus(name);
    }

    auto* button = dynamic_cast<GUIButton*>(gui->FindIn(WindowId, BanButtonId));
    auto* days = dynamic_cast<GUITextbox*>(gui->FindIn(WindowId, DaysId));
    auto* comment = dynamic_cast<GUITextbox*>(gui->FindIn(WindowId, CommentId));
    if (!button || !days || !comment)
        return;
    // The fields are written only when the ban state and the label disagree. Writing them on every
    // frame would wipe out the days and comment the game master is typing.
    bool showsBan = button->label == BanText;
    if (record.banned && showsBan) {
        button->SetText(UnbanText);
        days->SetText(record.days);
        comment->SetText(record.comment);
    } else if (!record.banned && !showsBan) {
        button->SetText(BanText);
        days->SetText("");
        comment->SetText("");
    } else {
        return;
    }
    for (int id : LockedWhileBanned)
        if (GUIControl* control = gui->FindIn(WindowId, id))
            control->SetFlag(GUIControlFlag::Disabled, record.banned);
}

void GmBanWindow::PressBanButton() {
    KGUI* gui = window.GetGUI();
    auto* button = dynamic_cast<GUIButton*>(gui->FindIn(WindowId, BanButtonId));
    if (!button || !gui->FindWindow(WindowId))
        return;
    std::string name = TextOf(NameId);
    // The label decides, not record.banned, so a press does what the button says even if a new
    // record has arrived since the last Update.
    if (button->label == BanText) {
        auto* rules = dynamic_cast<GUISelect*>(gui->FindIn(WindowId, RulesId));
        // A row such as "4) RL Trading..." is sent as "4". Without a chosen row the text is empty
        // and nothing is sent.
        std::string rule = rules ? rules->GetSelectedText().substr(0, 1) : std::string();
        if (rule.empty())
            return;
        auto* warning = dynamic_cast<GUICheckbox*>(gui->FindIn(WindowId, WarningId));
        if (requests.banish)
            requests.banish(name, DaysOf(TextOf(DaysId)), TextOf(CommentId), warning && warning->checked,
                            rule);
    } else if (requests.unban) {
        requests.unban(name);
    }
    // Asks directly instead of through Update, which would skip a name equal to lastQueried and so
    // never show the effect of the ban or its lifting.
    if (requests.banStatus)
        requests.banStatus(name);
}
