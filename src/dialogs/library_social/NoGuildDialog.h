#pragma once
#include "panels/WindowControls.h"
#include "protocol/SocialRecords.h"

#include <functional>
#include <string>
#include <vector>

class GUISelect;
class KWindow;

// The "No Guild" dialog (GUI id 288) of a player who belongs to no guild: a guild to found under
// a new name, and the server's guilds, one of which can be joined. The server's guild list fills
// it and opens it; an open window keeps the rows it was built with. The list holds what one
// message carries: at most 255 guilds. Main thread only.
class NoGuildDialog {
public:
    static constexpr int WindowId = 288;
    static constexpr int CloseId = 289;
    static constexpr int NameId = 290;
    static constexpr int CreateId = 291;
    static constexpr int ListId = 292;
    static constexpr int JoinId = 293;

    // The guild requests of founding a guild and of joining one; closing the guild window, which
    // opening this dialog does first.
    struct Requests {
        std::function<void(const std::string& name)> create;
        std::function<void(uint32_t guild)> join;
        std::function<void()> closeGuildWindow;
    };

    NoGuildDialog(KWindow& window, Requests requests);
    ~NoGuildDialog();
    NoGuildDialog(const NoGuildDialog&) = delete;
    NoGuildDialog& operator=(const NoGuildDialog&) = delete;

    void ClearGuilds() { guilds.clear(); }
    void AddGuild(const GuildListEntry& guild) { guilds.push_back(guild); }
    // Closes the guild window, then builds this window unless it is open.
    void OpenWindow();
    // Removes the window when it is open; the chat line gets the keyboard.
    void Close();
    // "Create": the typed name, unless it is empty. "Join Selected": the id of the guild the
    // selected row shows, unless none is selected. Either leaves the window open.
    void Create();
    void Join();

    const std::vector<GuildListEntry>& GetGuilds() const { return guilds; }

private:
    // The guilds as the list's rows, remembered as the rows shown.
    void FillList(GUISelect& list);
    void Draw();

    KWindow& window;
    Requests requests;
    std::vector<GuildListEntry> guilds;
    // The guilds the open window was built with: a list received while it is open changes the
    // stored guilds, not its rows, and a row must join the guild it shows.
    std::vector<GuildListEntry> shownGuilds;
    // Set when a window is built and cleared by Close: only this dialog builds the window, and a
    // window Close queued for removal leaves at the next frame, so a cleared flag means there is
    // no window to close. A set one is checked against the GUI, which may have removed it.
    bool open = false;
    WindowControls controls{WindowId};
};
