#pragma once
#include "protocol/SocialRecords.h"

#include <functional>
#include <string>
#include <vector>

class GUISelect;
class KWindow;

// The game masters' "Online List": the characters online with their level, idle time and time
// online, and "Teleport Next", which walks the list teleporting to one character after the other.
// The rows live only in the list control, so rows arriving while the window is closed are
// dropped; the list holds at most MaxOnlineListRows rows. Main thread only.
class OnlineListDialog {
public:
    static constexpr int WindowId = 335;
    static constexpr int ListId = 336;
    // Ids of their own: the ones after the list's belong to the brewing dialog and the premium shop.
    static constexpr int TeleportNextId = 356;
    static constexpr int RefreshId = 357;
    static constexpr int CloseId = 358;
    static constexpr int RowHeight = 35;

    // The request of the list, and a chat line sent on the current channel.
    struct Requests {
        std::function<void()> onlineList;
        std::function<void(const std::string& text)> talk;
    };

    OnlineListDialog(KWindow& window, Requests requests);
    ~OnlineListDialog();
    OnlineListDialog(const OnlineListDialog&) = delete;
    OnlineListDialog& operator=(const OnlineListDialog&) = delete;

    // Builds the window and asks for the list; nothing (no request either) while it is open.
    void OpenWindow();
    void Close();
    // One message of the server: a clear empties the list first, and the list remembers its
    // selected index; the rows follow; then that index is selected again (the first row when it
    // is gone) and scrolled into view, so a refresh keeps the selected place, not the selected
    // name. Does nothing while the window is closed.
    void Update(bool clear, const std::vector<OnlineListRow>& rows);
    // "!t " + the selected name, then the next row is selected (after the last, the first).
    void TeleportNext();

private:
    GUISelect* FindList() const;
    void Begin(GUISelect& list);
    void Add(GUISelect& list, const OnlineListRow& row);
    void End(GUISelect& list);

    KWindow& window;
    Requests requests;
    int savedSelection = 0;
};
