#pragma once
#include "panels/WindowControls.h"
#include "protocol/SocialRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIControl;
class GUIDialog;
class GUISelect;
class GUITab;
class GUITabgroup;
class GUITextbox;
class KWindow;

// The member's view of their guild: the "Guild Management" window (members, channel message,
// invitations, kicking and leaving) with its "Guild Wars" tab, and the "Edit Member", "Edit Ranks"
// and "Create New War" windows it opens. The server decides everything: each guild message
// replaces the data whole and refreshes the open windows, and the client never edits its lists.
// Each request marks the window as waiting, which disables every request button until the
// server's acknowledgement. Each list holds at most 255 entries, as one message carries. Main
// thread only.
//
// GuildWindow.cpp holds the data, the main window and its button rules; GuildRankWindows.cpp
// "Edit Member" and "Edit Ranks"; GuildWars.cpp the wars tab and "Create New War".
class GuildWindow {
public:
    static constexpr int WindowId = 275;
    static constexpr int WarsListId = 276;
    static constexpr int EndWarId = 277;
    static constexpr int CreateWarId = 278;
    static constexpr int CloseId = 279;
    static constexpr int MessageId = 280;
    static constexpr int InviteNameId = 281;
    static constexpr int AcceptWarId = 282;
    static constexpr int MembersId = 283;
    static constexpr int EditId = 284;
    static constexpr int KickId = 285;
    static constexpr int SetMessageId = 286;
    static constexpr int InviteId = 287;
    static constexpr int EditMemberWindowId = 294;
    static constexpr int EditMemberSaveId = 295;
    static constexpr int EditMemberCancelId = 296;
    static constexpr int TitleId = 297;
    static constexpr int MemberRanksId = 298;
    static constexpr int EditRanksId = 300;
    static constexpr int CreateWarWindowId = 301;
    static constexpr int CreateWarConfirmId = 302;
    static constexpr int CreateWarCancelId = 303;
    static constexpr int OpponentId = 304;
    static constexpr int LossFeeId = 305;
    static constexpr int LoyaltyId = 306;
    static constexpr int DurationId = 307;
    static constexpr int EditRanksWindowId = 308;
    static constexpr int EditRanksCloseId = 309;
    static constexpr int RankNameId = 310;
    static constexpr int CreateRankId = 311;
    static constexpr int RanksId = 312;
    static constexpr int MoveUpId = 313;
    static constexpr int MoveDownId = 314;
    static constexpr int RemoveRankId = 315;
    static constexpr int MemberToggleId = 316;
    static constexpr int ViceLeaderToggleId = 317;
    static constexpr int LeaderToggleId = 318;

    // Permissions of a rank, and the player's own in the guild.
    enum Permission { MemberPermission = 0, ViceLeaderPermission = 1, LeaderPermission = 2 };
    enum Tab { ManagementTab = 0, WarsTab = 1 };

    // A member as the window lists it: the name and order of its rank, looked up when it
    // arrives; a member whose rank is not known is "(Invited)" and sorts last.
    struct Member {
        std::string name;
        std::string title;
        std::string rankName;
        uint32_t id = 0;
        uint32_t rankId = 0;
        int order = 0;
    };
    static constexpr const char* InvitedRank = "(Invited)";
    static constexpr int InvitedOrder = 1000;

    // The guild requests the windows send, the confirmation window, the player's own name (to
    // find the own member row) and closing the no-guild dialog, which this window replaces.
    struct Requests {
        std::function<void(const std::string& text)> setMessage;
        std::function<void(const std::string& name)> invite;
        std::function<void(uint32_t member)> kick;
        std::function<void(uint32_t member, const std::string& title, uint32_t rank)> setTitle;
        std::function<void(int permission, const std::string& name)> createRank;
        std::function<void(uint32_t rank)> removeRank;
        std::function<void(uint32_t rank, int step)> moveRank;
        std::function<void(const std::string& opponent, uint32_t days, uint32_t fee, bool loyalty)>
            declareWar;
        std::function<void(uint32_t war)> acceptWar;
        std::function<void(uint32_t war)> endWar;
        std::function<void(const std::string& title, const std::string& text, std::function<void()> action)>
            confirm;
        std::function<std::string()> playerName;
        std::function<void()> closeNoGuildDialog;
    };

    GuildWindow(KWindow& window, Requests requests);
    // Removes all four windows; the chat line gets the keyboard.
    ~GuildWindow();
    GuildWindow(const GuildWindow&) = delete;
    GuildWindow& operator=(const GuildWindow&) = delete;

    // Replaces the guild whole; each member finds its rank (the first of that id). The rank
    // selected in "Edit Ranks" is remembered, to be selected again by the refresh.
    void SetGuild(const GuildData& guild);
    // Closes the no-guild dialog, builds the main window on its first tab unless it is open,
    // and refreshes: each guild message opens the window.
    void OpenWindow();
    // Removes the main window (the other three stay); the chat line gets the keyboard.
    void Close();
    // The server's acknowledgement: the request buttons act again.
    void ClearPending() { pending = false; }
    bool IsPending() const { return pending; }

    // Rebuilds the lists of the open windows: members sorted by rank order (equal orders keep
    // their arrival), the wars, and with "Edit Ranks" open the ranks, also sorted.
    void Refresh();
    void ShowTab(int tab);
    // Enables and disables the request buttons by the waiting flag, the player's permission and
    // the selections; run every frame while the main window is drawn.
    void UpdateButtons();

    // "Edit Member" for the selected member (nothing without one, or while it is open).
    void OpenEditMember();
    // "Edit Ranks", built unless open, then refreshed.
    void OpenEditRanks();
    void OpenCreateWar();

    // Whether the main window is there (or on its way out this frame).
    bool IsOpen() const;
    const std::string& GetName() const { return name; }
    const std::string& GetMessage() const { return message; }
    int GetPermission() const { return permission; }
    int GetTab() const { return tab; }
    const std::vector<GuildRankRecord>& GetRanks() const { return ranks; }
    const std::vector<Member>& GetMembers() const { return members; }
    const std::vector<GuildWarRecord>& GetWars() const { return wars; }

private:
    // The controls of the main window a guild message sets, kept from its building until its
    // destruction: a message reaches each without a lookup.
    struct BuiltControls {
        GUIDialog* dialog = nullptr;
        GUITabgroup* tabs = nullptr;
        GUITab* firstTab = nullptr;
        GUITextbox* message = nullptr;
        GUITextbox* inviteName = nullptr;
        GUISelect* members = nullptr;
        GUISelect* wars = nullptr;
        // The controls of the first tab, then those of the wars tab.
        std::array<GUIControl*, 8> managementControls{};
        std::array<GUIControl*, 4> warControls{};
    };
    // "Edit Ranks" and its list, kept the same way: each guild message refills the list.
    struct BuiltRanks {
        GUIDialog* dialog = nullptr;
        GUISelect* list = nullptr;
    };

    // The built controls while the main window is in the interface, or nullptr.
    const BuiltControls* Built() const;
    // The ranks list while "Edit Ranks" is in the interface, or nullptr.
    GUISelect* RanksList() const;
    // A control of the guild's windows: their own walks, not the whole interface's.
    GUIControl* Find(int id) const;
    void BuildMainWindow();
    // A main window kept from closing, its controls set as BuildMainWindow sets them.
    void ShowAsBuilt();
    void AddWarsTab(GUIDialog& dialog);
    void DrawMainWindow();
    void DrawEditMember();
    void DrawEditRanks();
    void DrawCreateWar();
    void FillWars();
    void FillRanks();
    void UpdateWarButtons();
    void SetMessage();
    void Invite();
    void Kick();
    void AcceptWar();
    void EndWar();
    // Asks the question about the selected war, and on yes sends the request for that war.
    void AskAboutSelectedWar(const char* title, const char* text,
                             const std::function<void(uint32_t war)>& request);
    void CreateWar();
    void SaveMember();
    void CreateRank();
    void ChooseRankPermission(int toggleId);
    void SendForSelectedRank(const std::function<void(uint32_t rank)>& send);
    // Marks a request as sent, when there is one to send.
    void Send(const std::function<void()>& request);

    const Member* SelectedMember() const;
    const Member* OwnMember() const;
    const GuildWarRecord* SelectedWar() const;
    const GuildRankRecord* SelectedRank() const;
    // The selected row of that list, or -1.
    int SelectedRow(int listId) const;
    void SetEnabled(int id, bool enabled);

    KWindow& window;
    Requests requests;
    std::vector<GuildWarRecord> wars;
    std::vector<GuildRankRecord> ranks;
    std::vector<Member> members;
    std::string name;
    std::string message;
    uint32_t rememberedRankId = 0;
    int permission = 0;
    int tab = ManagementTab;
    uint32_t editedMember = 0;
    // The ranks "Edit Member" lists, by row: a refresh while it is open may re-sort or replace the
    // stored ranks, and a row must name the rank it shows.
    std::vector<uint32_t> editMemberRanks;
    bool pending = false;
    BuiltControls built;
    BuiltRanks builtRanks;
    // Expires with the window object, so that a confirmation answered later finds it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // The controls of the four windows, the main one first.
    mutable std::array<WindowControls, 4> controls{
        WindowControls(WindowId), WindowControls(EditMemberWindowId), WindowControls(CreateWarWindowId),
        WindowControls(EditRanksWindowId)};
};
