#pragma once
#include "gui/GUIControl.h"
#include "panels/DialogControls.h"
#include "panels/SideWindow.h"
#include "protocol/PartyRecords.h"

#include <functional>
#include <string>
#include <vector>

class PlayerStatusProgressBar;
class Protocol;

// The "Party" side window: the party's members (icon, name, level, health and mana bars), the
// first of them its leader, and a bar showing the experience sharing with its tooltip. A right
// press opens a menu to message, kick, promote, invite and leave. Others ask it who belongs to the
// party.
//
// Bounds: at most MaxMembers members; more are dropped.
class Party : public SideWindow {
public:
    static constexpr size_t MaxMembers = 255;
    static constexpr int ScrollbarId = 94;
    static constexpr int MenuId = 95;
    static constexpr int InviteDialogId = 96;
    static constexpr int InviteButtonId = 97;
    static constexpr int InviteCancelId = 98;
    static constexpr int InviteNameId = 99;
    static constexpr int RowHeight = 48;
    static constexpr int MinHeight = 90;
    static constexpr int ScrollStep = 3;
    enum MenuItem { MenuSeparator = 0, MenuMessage = 1, MenuKick = 2, MenuInvite = 3, MenuLeave = 4,
                    MenuMakeLeader = 5 };
    static constexpr const char* SharingOff = "Experience Sharing is disabled.";

    // ownName answers the local player's name (empty while unknown); statColors the colour scheme
    // of the health and mana bars ("stat_colors", the classic one when left empty); the protocol
    // may be null.
    Party(int windowId, Protocol* protocol, std::function<std::string()> ownName,
          std::function<int()> statColors = {});

    bool HasParty() const { return !members.empty(); }
    // The name is one of the members' (compared exactly).
    bool IsMember(const std::string& name) const;
    // The local player is known and is the first member.
    bool IsLeader() const;
    std::string GetOwnName() const { return ownName ? ownName() : std::string(); }
    void Clear() { members.clear(); }
    // Updates the member of the same name, else appends it.
    void AddOrUpdateMember(const PartyMember& member);
    // Size limits up to the height the members need, the sharing bar placed, relaid out. The
    // window keeps the height the player gave it: party messages come every few seconds.
    void FitToMembers();
    // The bar shows a of b; its tooltip tells the bonus while sharing is on.
    void SetExperienceSharing(const PartySharing& value);
    // The window's dialog, when built, is shown or hidden with the party.
    void SetShown(bool value);
    const std::string& GetSharingTooltip() const { return sharingTooltip; }
    int GetSharingPercent() const { return sharingPercent; }
    PlayerStatusProgressBar* GetSharingBar() const { return sharingBar; }
    std::vector<PopupMenuRow> MenuRows(const std::string& rowName) const;
    // The right press, as the people window's.
    void ShowMenu(int x, int y);
    void RunMenuItem(int id, const std::string& rowName);
    void OpenInviteDialog();

    void Relayout() override;
    void InternalUpdate() override;

    std::vector<PartyMember> members;
    PartySharing sharing;
    bool shown = false;

protected:
    void InternalRender() override;

private:
    int ScrollValue() const;
    // The list's panel inside the window, where its rows are drawn.
    static GUIClipRect ListAreaOf(const GUIDialog& window);

    Protocol* protocol;
    std::function<std::string()> ownName;
    std::function<int()> statColors;
    PlayerStatusProgressBar* sharingBar = nullptr;
    std::string sharingTooltip = SharingOff;
    int sharingPercent = 0;
};
