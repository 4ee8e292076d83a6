// The guild window's data and its main window:
//   SetGuild, OpenWindow, Close    what each guild message does
//   BuildMainWindow, ShowAsBuilt, DrawMainWindow, ShowTab
//   Refresh                        the lists of the open windows
//   UpdateButtons                  the waiting flag and the permission rules, every frame
//   SetMessage, Invite, Kick       the requests of the first tab
#include "dialogs/library_social/GuildWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <algorithm>

namespace {

constexpr int Width = 600;
constexpr int Height = 500;
// Two tabs of 279 take 558 of the 560 pixels of the tab strip.
constexpr int TabSize = 279;
constexpr uint32_t TabStripFill = 0x32000000;
constexpr uint32_t LabelColour = 0xffc8c8c8;

// Every button that sends a request or opens a window that does; the waiting flag disables them.
constexpr int RequestButtons[] = {GuildWindow::InviteId, GuildWindow::SetMessageId, GuildWindow::EditId,
                                  GuildWindow::KickId,   GuildWindow::EditRanksId,  GuildWindow::AcceptWarId,
                                  GuildWindow::EndWarId, GuildWindow::CreateWarId};
// Kept apart from RequestButtons because these belong to the "Edit Ranks" window and are switched
// only while its list can be found.
constexpr int RankButtons[] = {GuildWindow::CreateRankId, GuildWindow::RemoveRankId, GuildWindow::MoveUpId,
                               GuildWindow::MoveDownId};

constexpr const char* LeaveTitle = "Leave Guild";
constexpr const char* LeaveText =
    "Are you sure you want to leave? If you\nare the only leader the guild will disband.";
constexpr const char* KickTitle = "Kick Member";
constexpr const char* KickText = "Are you sure you want to kick the\nselected guild member from the guild?";

} // namespace

GuildWindow::GuildWindow(KWindow& window, Requests requests)
    : window(window), requests(std::move(requests)) {}

// Clearing the alive flag comes first: answers to open questions hold copies of it and must find
// it false once this object is gone. The windows are then taken down because their handlers point
// to this object. A missing GUI leaves nothing to close.
GuildWindow::~GuildWindow() {
    *alive = false;
    KGUI* gui = window.GetGUI();
    if (!gui)
        return;
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
    for (int id : {EditMemberWindowId, EditRanksWindowId, CreateWarWindowId})
        if (gui->FindWindow(id))
            gui->RemoveLater(id);
}

// The stored control pointers are handed out only while the dialog is in the window tree, so
// callers test the result for null instead of using controls of a closed window.
const GuildWindow::BuiltControls* GuildWindow::Built() const {
    // Out of the tree, it is going.
    return window.GetGUI()->IsWindow(built.dialog) ? &built : nullptr;
}

GUISelect* GuildWindow::RanksList() const {
    return window.GetGUI()->IsWindow(builtRanks.dialog) ? builtRanks.list : nullptr;
}

// Looks through the guild windows one after another and returns the first control with the id, so
// callers need not know which window holds it. Null means that no window has it at the moment,
// which UpdateButtons uses to see whether the ranks list exists.
GUIControl* GuildWindow::Find(int id) const {
    KGUI& gui = *window.GetGUI();
    for (WindowControls& each : controls)
        if (GUIControl* found = each.Find(gui, id))
            return found;
    return nullptr;
}

// Replaces the stored guild but leaves the lists alone: until Refresh runs, their rows may not
// match the new data. Pointers from SelectedMember, SelectedRank and SelectedWar are stale after
// this call.
void GuildWindow::SetGuild(const GuildData& guild) {
    if (RanksList()) {
        // Has to happen before ranks is overwritten, because SelectedRank finds the id by indexing
        // the old ranks with the selected row.
        const GuildRankRecord* selected = SelectedRank();
        rememberedRankId = selected ? selected->id : 0;
    }
    name = guild.name;
    message = guild.message;
    permission = guild.permission;
    ranks = guild.ranks;
    wars = guild.wars;
    // Resizing keeps the existing elements, so the loop writes name, title, ids, rank name and
    // order anew for every member; a skipped one would show what another member left there.
    members.resize(guild.members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const GuildMemberRecord& record = guild.members[i];
        Member& member = members[i];
        member.name = record.name;
        member.title = record.title;
        member.id = record.id;
        member.rankId = record.rankId;
        // The member record carries only a rank id, so name and order are looked up in the ranks
        // just copied. An id that is not among them marks the member as invited, with the fixed
        // name and order.
        auto rank = std::find_if(ranks.begin(), ranks.end(),
                                 [&record](const GuildRankRecord& rank) { return rank.id == record.rankId; });
        if (rank != ranks.end()) {
            member.rankName = rank->name;
            member.order = rank->order;
        } else {
            member.rankName = InvitedRank;
            member.order = InvitedOrder;
        }
    }
}

// Chooses between three cases. A window that is still closing is taken back and reset, one that is
// open gets at most a new title, so the tab and typed texts survive a guild message, and otherwise
// a new one is built. The lists are refilled in each case.
void GuildWindow::OpenWindow() {
    if (requests.closeNoGuildDialog)
        requests.closeNoGuildDialog();
    const std::string title = "Guild: " + name;
    if (ReopenClosingDialog(window, WindowId, Width, Height, title) && Built()) {
        ShowAsBuilt();
    } else if (const BuiltControls* open = Built()) {
        if (open->dialog->title != title)
            open->dialog->SetTitle(title);
    } else {
        tab = ManagementTab;
        BuildMainWindow();
    }
    Refresh();
}

void GuildWindow::Close() {
    KGUI* gui = window.GetGUI();
    if (gui->FindWindow(WindowId))
        CloseDialogToChat(*gui, WindowId);
}

bool GuildWindow::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

// The order matters: built is cleared first, then filled by this method and AddWarsTab, and
// ShowTab comes last because it hides the controls recorded there. If no dialog is opened, built
// stays as it was.
void GuildWindow::BuildMainWindow() {
    GUIDialog* dialog = OpenCentredDialog(window, WindowId, Width, Height, "Guild: " + name);
    if (!dialog)
        return;
    dialog->onAfterDraw = [this] { DrawMainWindow(); };
    built = {};
    built.dialog = dialog;
    // Clears the stored pointers when the dialog is destroyed, so built does not go on naming
    // controls that no longer exist.
    ForgetOnDestroy(*dialog, alive, built.dialog, [this] { built = {}; });

    auto* tabs = new GUITabgroup;
    tabs->SetRect(dialog->x + 20, dialog->y + 38, 560, 20);
    tabs->SetTabSize(TabSize);
    dialog->AddChild(tabs, true);
    // Attaching hands the theme's colours down: the window's own come after.
    tabs->fillColor = TabStripFill;
    // The pages hold no controls themselves. The controls of both tabs are children of the dialog,
    // and pressing a page only calls ShowTab, which hides one set and shows the other.
    for (auto [shown, title] :
         {std::pair{ManagementTab, "Guild Management"}, std::pair{WarsTab, "Guild Wars"}}) {
        auto* page = new GUITab;
        page->title = title;
        tabs->AddTab(page);
        page->fillColor = 0;
        page->onLeftPress = [this, shown = shown] { ShowTab(shown); };
    }
    tabs->SetActiveTab(tabs->GetTabs().front());
    built.tabs = tabs;
    built.firstTab = tabs->GetTabs().front();

    built.message = AddDialogTextbox(*dialog, MessageId, 140, 75, 320, 25);
    built.message->SetText(message);
    built.inviteName = AddDialogTextbox(*dialog, InviteNameId, 140, 110, 320, 25);
    GUIButton* setMessage = AddDialogButton(*dialog, "Set", SetMessageId, 470, 75, 100, 25);
    setMessage->onClick = [this](int, int) { SetMessage(); };
    GUIButton* invite = AddDialogButton(*dialog, "Invite", InviteId, 470, 110, 100, 25);
    invite->onClick = [this](int, int) { Invite(); };
    auto* list = new GUISelect;
    list->id = MembersId;
    list->SetRect(dialog->x + 20, dialog->y + 155, 560, 245);
    dialog->AddChild(list, true);
    built.members = list;
    GUIButton* edit = AddDialogButton(*dialog, "Edit", EditId, 21, 409, 186, 25);
    edit->onClick = [this](int, int) { OpenEditMember(); };
    GUIButton* kick = AddDialogButton(*dialog, "Kick", KickId, 207, 409, 186, 25);
    kick->onClick = [this](int, int) { Kick(); };
    GUIButton* editRanks = AddDialogButton(*dialog, "Edit Ranks", EditRanksId, 393, 409, 186, 25);
    editRanks->onClick = [this](int, int) { OpenEditRanks(); };
    // Each control of the first tab belongs in this list; one left out would still be visible, and
    // could be clicked, on the wars tab.
    built.managementControls = {built.message, built.inviteName, setMessage, invite, list, edit,
                                kick,          editRanks};
    AddWarsTab(*dialog);
    AddDialogLine(*dialog, 7, 455, 586);
    AddDialogButton(*dialog, "Close", CloseId, 240, 465, 120, 25)->onClick = [this](int, int) { Close(); };
    ShowTab(ManagementTab);
}

// Brings a reused window to the state BuildMainWindow leaves: first tab active, the guild's
// current message in its box, no name to invite. It uses built without a check, so the caller must
// have seen Built() succeed.
void GuildWindow::ShowAsBuilt() {
    built.tabs->SetActiveTab(built.firstTab);
    built.message->SetText(message);
    built.inviteName->SetText("");
    // Refresh refills the lists, keeping rows that come out the same.
    built.members->Restart(0);
    built.wars->Restart(0);
    ShowTab(ManagementTab);
}

// Besides drawing, this drives the button rules once per frame through UpdateButtons. At a height
// of 500 the strip behind the lower buttons starts at 408 and is 27 high, framing the buttons at
// 409 by one pixel.
void GuildWindow::DrawMainWindow() {
    KGUI* gui = window.GetGUI();
    GUIControl* dialog = gui->FindWindow(WindowId);
    if (!dialog)
        return;
    KGraphics* graphics = window.GetGraphics();
    const uint32_t light = gui->root->lightColor;
    const uint32_t dark = gui->root->darkColor;
    const int x = dialog->x;
    const int y = dialog->y;
    graphics->DrawBevelBox(x + 10, y + 30, dialog->width - 20, dialog->height - 85, light, dark,
                           DialogPanelFill);
    graphics->DrawBevelBox(x + 20, y + dialog->height - 92, dialog->width - 40, 27, light, dark,
                           DialogPanelFill);
    if (tab == ManagementTab) {
        graphics->DrawBevelBox(x + 20, y + 65, dialog->width - 40, 80, light, dark, 0);
        DrawOutlinedText(graphics, "Channel Message:", x + 30, y + 80, LabelColour);
        DrawOutlinedText(graphics, "Invite Character:", x + 30, y + 115, LabelColour);
    }
    UpdateButtons();
}

// The tab is remembered before the window is checked, since DrawMainWindow and UpdateButtons go by
// it. A value other than the two tabs hides and shows nothing.
void GuildWindow::ShowTab(int shown) {
    tab = shown;
    const BuiltControls* controls = Built();
    if (!controls || (shown != ManagementTab && shown != WarsTab))
        return;
    for (GUIControl* control : controls->managementControls)
        control->SetFlag(GUIControlFlag::Hidden, shown != ManagementTab);
    for (GUIControl* control : controls->warControls)
        control->SetFlag(GUIControlFlag::Hidden, shown != WarsTab);
}

// Sorts members in place by rank order, lowest first, so that row i of the list is members[i] as
// SelectedMember expects. The sort is done even without a window, while each list is filled only
// if its window is there.
void GuildWindow::Refresh() {
    auto byOrder = [](const Member& a, const Member& b) { return a.order < b.order; };
    // A sorted guild stays as it is: a stable sort would only take memory to change nothing.
    if (!std::is_sorted(members.begin(), members.end(), byOrder))
        std::stable_sort(members.begin(), members.end(), byOrder);
    if (const BuiltControls* controls = Built()) {
        GUISelect* list = controls->members;
        // The rows of a guild message that comes again unchanged are kept.
        std::string row;
        // A member "Ann" with the title "Scribe" becomes "Ann (Scribe)", with the rank name as the
        // second text; without a title the brackets are left out. The string is declared outside
        // the callback so that it outlives the returned row.
        list->Refill(static_cast<int>(members.size()), [this, &row](int i) {
            const Member& member = members[static_cast<size_t>(i)];
            row = member.name;
            if (!member.title.empty())
                row += " (" + member.title + ")";
            return GUISelect::RowTexts{row, member.rankName, "", ""};
        });
        list->LayoutScrollbar();
    }
    FillWars();
    FillRanks();
}

// An id that is not found is passed over, so the rules can name buttons of windows that are not
// open.
void GuildWindow::SetEnabled(int id, bool enabled) {
    if (GUIControl* control = Find(id))
        control->SetFlag(GUIControlFlag::Disabled, !enabled);
}

// Starts each frame by enabling the request buttons, then takes away what the tab, the permission
// and the selection do not allow. Because of that fresh start a rule only needs to disable, and a
// button comes back by itself when its reason is gone.
void GuildWindow::UpdateButtons() {
    const bool ranksOpen = Find(RanksId) != nullptr;
    for (int id : RequestButtons)
        SetEnabled(id, !pending);
    if (ranksOpen)
        for (int id : RankButtons)
            SetEnabled(id, !pending);
    // The rules below must not run while a request is waiting: UpdateWarButtons can enable
    // "Accept" again.
    if (pending)
        return;
    if (tab == WarsTab) {
        UpdateWarButtons();
        return;
    }
    if (tab != ManagementTab)
        return;
    // The permissions are compared as rising levels, so a leader passes the vice-leader's test
    // too. The rules for the selected row further down come on top of these.
    if (permission < ViceLeaderPermission) {
        SetEnabled(InviteId, false);
        SetEnabled(EditId, false);
    }
    if (permission < LeaderPermission) {
        SetEnabled(SetMessageId, false);
        SetEnabled(EditRanksId, false);
    }
    const Member* selected = SelectedMember();
    const Member* own = OwnMember();
    // Both rows are needed for the comparisons that follow. The player's own is missing when no
    // member bears the name given by playerName.
    if (!selected || !own) {
        SetEnabled(EditId, false);
        SetEnabled(KickId, false);
        return;
    }
    // Only members of a lower rank may be kicked; one's own row is leaving.
    if (selected != own && !(permission >= ViceLeaderPermission && selected->order > own->order))
        SetEnabled(KickId, false);
    // Editing needs a selected member with a rank id other than 0 who stands below the player.
    // With an own order of 2, a member of order 3 can be edited, but not one of 2 or 1, nor
    // oneself; an own order of 0 lifts that limit.
    if (!(selected->rankId != 0 && (own->order <= 0 || selected->order > own->order)))
        SetEnabled(EditId, false);
}

int GuildWindow::SelectedRow(int listId) const {
    auto* list = dynamic_cast<GUISelect*>(Find(listId));
    return list ? list->selected : -1;
}

// The pointer leads into members, so it is good only until the next SetGuild or sort. A selected
// row beyond the end, possible when a new guild has fewer members, counts as no selection.
const GuildWindow::Member* GuildWindow::SelectedMember() const {
    const BuiltControls* controls = Built();
    int row = controls ? controls->members->selected : -1;
    return row >= 0 && row < static_cast<int>(members.size()) ? &members[static_cast<size_t>(row)] : nullptr;
}

// The player is recognised by an exact match of the name. The result points into members like that
// of SelectedMember, which is why UpdateButtons and Kick can compare the two pointers to recognise
// the player's own row.
const GuildWindow::Member* GuildWindow::OwnMember() const {
    const std::string own = requests.playerName ? requests.playerName() : std::string();
    auto found = std::find_if(members.begin(), members.end(),
                              [&own](const Member& member) { return member.name == own; });
    return found != members.end() ? &*found : nullptr;
}

// A request made while another is waiting is dropped, not queued. The function is run before this
// returns, so callers may capture their locals by reference.
void GuildWindow::Send(const std::function<void()>& request) {
    // At most one request waits for its acknowledgement: the buttons are disabled only as a frame
    // draws them, and a question asked before may be answered after.
    if (!request || pending)
        return;
    // The flag is set only after the call, so a request that throws does not leave the buttons
    // disabled.
    request();
    pending = true;
}

// An empty text is sent as well, which is how the channel message can be cleared; Invite, by
// contrast, ignores an empty name.
void GuildWindow::SetMessage() {
    auto* box = dynamic_cast<GUITextbox*>(Find(MessageId));
    if (box && requests.setMessage)
        Send([&] { requests.setMessage(box->GetText()); });
}

void GuildWindow::Invite() {
    auto* box = dynamic_cast<GUITextbox*>(Find(InviteNameId));
    if (box && !box->GetText().empty() && requests.invite)
        Send([&] { requests.invite(box->GetText()); });
}

// Serves both for removing another member and for leaving: with one's own row selected only the
// question differs, and the same kick request goes out with one's own id.
void GuildWindow::Kick() {
    const Member* selected = SelectedMember();
    if (!selected || !requests.confirm)
        return;
    const bool leaving = selected == OwnMember();
    // The list may change while the question is open: the answer goes to the member asked about,
    // and to no one once that member is no longer listed.
    const uint32_t pickedId = selected->id;
    // Copied because the member it comes from may be overwritten by SetGuild before the question
    // is answered.
    const std::string pickedName = selected->name;
    requests.confirm(leaving ? LeaveTitle : KickTitle, leaving ? LeaveText : KickText,
                     [this, lives = alive, pickedId, pickedName] {
                         if (!*lives)
                             return;
                         // Id and name must both still match, so the answer does not reach an
                         // entry that has kept the id but now carries another name.
                         bool listed = std::any_of(members.begin(), members.end(), [&](const Member& member) {
                             return member.id == pickedId && member.name == pickedName;
                         });
                         if (listed && requests.kick)
                             Send([&] { requests.kick(pickedId); });
                     });
}
