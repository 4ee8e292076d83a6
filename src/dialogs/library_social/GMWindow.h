#pragma once
#include "gamescreen/InputRules.h"

#include <functional>
#include <string>

class KWindow;
class Map;

// The "GM Window" of game masters (GUI id 119): the player's own coordinates, the online list, the
// next player report, and five commands for a typed character name. Every command leaves as a
// chat line on the current channel; the server decides whether the player may use it. The game
// dialogs make one when it is opened and delete it when it closes.
class GMWindow {
public:
    static constexpr int WindowId = 119;
    static constexpr int CloseButtonId = 120;
    static constexpr int OnlineListButtonId = 121;
    static constexpr int ReportButtonId = 122;
    static constexpr int TextId = InputRules::GMWindowTextId;

    // A chat line sent on the current channel, and the online list opened.
    struct Requests {
        std::function<void(const std::string& text)> talk;
        std::function<void()> openOnlineList;
    };

    GMWindow(KWindow& window, Map& map, Requests requests);

    // Builds the window, centred, unless it is open.
    void OpenWindow();
    // Queues the window for removal at the next GUI draw; the chat line gets the keyboard.
    void Close();
    // The command prefix (with its blank) and the name box's text as typed, as one chat line;
    // nothing when the box is empty. The box keeps its text.
    void SendNameCommand(const std::string& prefix);

    // Run by the "Close" button: the owner closes and forgets this window.
    std::function<void()> onClose;

private:
    void Draw();

    KWindow& window;
    Map& map;
    Requests requests;
};
