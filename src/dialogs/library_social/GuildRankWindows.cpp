// The guild window's rank editors:
//   OpenEditMember, SaveMember       "Edit Member": a member's title and rank
//   OpenEditRanks, FillRanks         "Edit Ranks": the guild's ranks, created, moved and removed
#include "dialogs/library_social/GuildWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"

#include <algorithm>

namespace {

constexpr uint32_t LabelColour = 0xffc8c8c8;
// Steps passed to moveRank. FillRanks lists the ranks by ascending order, so -1 points to the top
// of the list and 1 to its bottom.
constexpr int MoveUpStep = -1;
constexpr int MoveDownStep = 1;
// These three buttons behave as one choice; ChooseRankPermission walks this array to keep a single
// one pressed.
constexpr int PermissionToggles[] = {GuildWindow::MemberToggleId, GuildWindow::ViceLeaderToggleId,
                                     GuildWindow::LeaderToggleId};

// A permission value other than the leader's and vice-leader's is shown as "Member".
const char* PermissionName(int permission) {
    switch (permission) {
    case GuildWindow::LeaderPermission:
        return "Leader";
    case GuildWindow::ViceLeaderPermission:
        return "Vice-leader";
    default:
        return "Member";
    }
}

// The position is given relative to the dialog and turned into an absolute one here, so the dialog
// must already stand in its final place.
GUISelect* AddList(GUIDialog& dialog, int id, int x, int y, int w, int h) {
    auto* list = new GUISelect;
    list->id = id;
    list->SetRect(dialog.x + x, dialog.y + y, w, h);
    dialog.AddChild(list, true);
    return list;
}

} // namespace

// Opens the editor for the row selected in the main window's member list, and does nothing without
// a selection or while an editor is already staying open. The title and rank are taken from the
// member once, at opening; a guild message that comes later does not change what is being edited.
void GuildWindow::OpenEditMember() {
    const Member* member = SelectedMember();
    if (!member)
        return;
    KGUI* gui = window.GetGUI();
    if (gui->FindStayingWindow(EditMemberWindowId))
        return;
    GUIDialog* dialog =
        OpenCentredDialog(window, EditMemberWindowId, 400, 300, "Edit Member (" + member->name + ")");
    if (!dialog)
        return;
    // The id is kept instead of the pointer, because SetGuild and the sort in Refresh rewrite the
    // members while this window may still be open.
    editedMember = member->id;
    dialog->onAfterDraw = [this] { DrawEditMember(); };
    AddDialogTextbox(*dialog, TitleId, 80, 40, 300, 25)->SetText(member->title);
    GUISelect* list = AddList(*dialog, MemberRanksId, 20, 75, 360, 160);
    // Holds the rank id of each list row. SaveMember translates the chosen row through this copy,
    // since the guild's own ranks can be replaced or sorted differently before "Save" is pressed.
    editMemberRanks.clear();
    for (const GuildRankRecord& rank : ranks) {
        // The row count is read before the item is added, so it is the index the new row will get:
        // with two rows present, the member's rank becomes row 2.
        if (rank.id == member->rankId)
            list->selected = list->GetRowCount();
        list->AddItem(rank.name, "", -1, "", "", nullptr, nullptr);
        editMemberRanks.push_back(rank.id);
    }
    list->LayoutScrollbar();
    AddDialogLine(*dialog, 7, 255, 386);
    AddDialogButton(*dialog, "Save", EditMemberSaveId, 92, 265, 95, 25)->onClick = [this](int, int) {
        SaveMember();
    };
    AddDialogButton(*dialog, "Cancel", EditMemberCancelId, 213, 265, 95, 25)->onClick = [gui](int, int) {
        gui->RemoveLater(EditMemberWindowId);
    };
}

void GuildWindow::DrawEditMember() {
    GUIControl* dialog = window.GetGUI()->FindWindow(EditMemberWindowId);
    if (!dialog)
        return;
    DrawDialogPanel(window, *dialog, 10, 30, 85);
    DrawOutlinedText(window.GetGraphics(), "Title:", dialog->x + 20, dialog->y + 45, LabelColour);
}

// Sends the title as typed together with the chosen rank, then queues the editor for removal
// whether or not anything was sent.
void GuildWindow::SaveMember() {
    KGUI* gui = window.GetGUI();
    auto* box = dynamic_cast<GUITextbox*>(Find(TitleId));
    if (editedMember > 0 && box && requests.setTitle) {
        int row = SelectedRow(MemberRanksId);
        // Rank id 0 goes out when no row is chosen, as happens for a member whose rank is not
        // among the guild's ranks and for whom nothing was preselected.
        uint32_t rank = row >= 0 && row < static_cast<int>(editMemberRanks.size())
                            ? editMemberRanks[static_cast<size_t>(row)]
                            : 0;
        requests.setTitle(editedMember, box->GetText(), rank);
    }
    gui->RemoveLater(EditMemberWindowId);
}

// When no new dialog comes back the building is skipped, but the lists are refreshed either way.
// "Member" starts as the pressed permission, which matches the fallback in CreateRank.
void GuildWindow::OpenEditRanks() {
    GUIDialog* dialog = OpenCentredDialog(window, EditRanksWindowId, 501, 400, "Edit Ranks");
    if (dialog) {
        dialog->onAfterDraw = [this] { DrawEditRanks(); };
        AddDialogTextbox(*dialog, RankNameId, 119, 40, 362, 25);
        int x = 120;
        // The three toggles are 120 wide and start at 120, 240 and 360, so they fill the box
        // DrawEditRanks draws from 119 with a width of 362.
        for (auto [id, label] :
             {std::pair{MemberToggleId, "Member"}, std::pair{ViceLeaderToggleId, "Vice-leader"},
              std::pair{LeaderToggleId, "Leader"}}) {
            GUIButton* toggle = AddDialogButton(*dialog, label, id, x, 76, 120, 23);
            toggle->SetToggled(id == MemberToggleId);
            toggle->onClick = [this, id = id](int, int) { ChooseRankPermission(id); };
            x += 120;
        }
        AddDialogButton(*dialog, "Create New Rank", CreateRankId, 20, 110, 461, 25)->onClick =
            [this](int, int) { CreateRank(); };
        // RanksList relies on this pair: the dialog tells whether the window is still in the tree,
        // and only then is the list pointer used. The hook on the next line clears both when the
        // dialog is destroyed.
        builtRanks = {dialog, AddList(*dialog, RanksId, 20, 165, 461, 135)};
        ForgetOnDestroy(*dialog, alive, builtRanks.dialog, [this] { builtRanks = {}; });
        AddDialogButton(*dialog, "Move Up", MoveUpId, 21, 310, 153, 25)->onClick = [this](int, int) {
            SendForSelectedRank([this](uint32_t rank) { requests.moveRank(rank, MoveUpStep); });
        };
        AddDialogButton(*dialog, "Move Down", MoveDownId, 174, 310, 153, 25)->onClick = [this](int, int) {
            SendForSelectedRank([this](uint32_t rank) { requests.moveRank(rank, MoveDownStep); });
        };
        AddDialogButton(*dialog, "Remove", RemoveRankId, 327, 310, 153, 25)->onClick = [this](int, int) {
            SendForSelectedRank([this](uint32_t rank) { requests.removeRank(rank); });
        };
        AddDialogLine(*dialog, 7, 355, 487);
        KGUI* gui = window.GetGUI();
        AddDialogButton(*dialog, "Close", EditRanksCloseId, 190, 365, 120, 25)->onClick = [gui](int, int) {
            gui->RemoveLater(EditRanksWindowId);
        };
    }
    Refresh();
}

// Draws the panels and labels around the controls placed by OpenEditRanks, so positions have to be
// changed in both. With a height of 400 the last box starts at 309 and is 27 high, one pixel more
// on each side than the row of buttons at 310.
void GuildWindow::DrawEditRanks() {
    KGUI* gui = window.GetGUI();
    GUIControl* dialog = gui->FindWindow(EditRanksWindowId);
    if (!dialog)
        return;
    KGraphics* graphics = window.GetGraphics();
    const uint32_t light = gui->root->lightColor;
    const uint32_t dark = gui->root->darkColor;
    const int x = dialog->x;
    const int y = dialog->y;
    const int w = dialog->width;
    const int h = dialog->height;
    graphics->DrawBevelBox(x + 10, y + 30, w - 20, 115, light, dark, DialogPanelFill);
    graphics->DrawBevelBox(x + 119, y + 75, w - 139, 25, light, dark, DialogPanelFill);
    DrawOutlinedText(graphics, "Rank name:", x + 20, y + 45, LabelColour);
    DrawOutlinedText(graphics, "Permissions:", x + 20, y + 80, LabelColour);
    graphics->DrawBevelBox(x + 10, y + 155, w - 20, h - 210, light, dark, DialogPanelFill);
    graphics->DrawBevelBox(x + 20, y + h - 91, w - 40, 27, light, dark, DialogPanelFill);
}

void GuildWindow::FillRanks() {
    GUISelect* list = RanksList();
    if (!list)
        return;
    // Sorting the ranks themselves, not a copy, keeps row i equal to ranks[i], which SelectedRank
    // depends on. Ranks with the same order stay in the sequence they had.
    std::stable_sort(ranks.begin(), ranks.end(),
                     [](const GuildRankRecord& a, const GuildRankRecord& b) { return a.order < b.order; });
    list->Clear();
    for (const GuildRankRecord& rank : ranks) {
        // Puts the selection back on the rank SetGuild remembered by id, so the highlight follows
        // a rank that has just been moved up or down.
        if (rank.id == rememberedRankId)
            list->selected = list->GetRowCount();
        list->AddItem(rank.name, PermissionName(rank.permission), -1, "", "", nullptr, nullptr);
    }
    list->LayoutScrollbar();
}

// The pointer leads into ranks and is good only until the next SetGuild or FillRanks. The upper
// bound matters because new ranks may be fewer than the rows still on show.
const GuildRankRecord* GuildWindow::SelectedRank() const {
    const GUISelect* list = RanksList();
    int row = list ? list->selected : -1;
    return row >= 0 && row < static_cast<int>(ranks.size()) ? &ranks[static_cast<size_t>(row)] : nullptr;
}

void GuildWindow::ChooseRankPermission(int toggleId) {
    for (int id : PermissionToggles)
        if (auto* toggle = dynamic_cast<GUIButton*>(Find(id)))
            toggle->SetToggled(id == toggleId);
}

void GuildWindow::CreateRank() {
    auto* box = dynamic_cast<GUITextbox*>(Find(RankNameId));
    auto toggled = [this](int id) {
        auto* toggle = dynamic_cast<GUIButton*>(Find(id));
        return toggle && toggle->toggled;
    };
    // With no toggle pressed, or with the window gone, the new rank gets the member permission.
    int chosen = toggled(ViceLeaderToggleId) ? ViceLeaderPermission
                 : toggled(LeaderToggleId)   ? LeaderPermission
                                             : MemberPermission;
    if (box && requests.createRank)
        Send([&] { requests.createRank(chosen, box->GetText()); });
}

// Passes the selected rank's id to the given sender, or 0 when no row is selected. Both requests
// have to be set because this method cannot tell which of them the sender will call, and calling
// an empty std::function throws.
void GuildWindow::SendForSelectedRank(const std::function<void(uint32_t rank)>& send) {
    const GuildRankRecord* rank = SelectedRank();
    if (requests.moveRank && requests.removeRank)
        Send([&] { send(rank ? rank->id : 0); });
}
