#pragma once
#include <functional>
#include <string>
#include <vector>

class GUISelect;
class KWindow;

// The "Open Channel" window: a private conversation with a typed name, or one of the channels
// the server lists. Opening it asks the server for its list; the names live only in the list
// control, so a list arriving while the window is closed is dropped.
class OpenChannelDialog {
public:
    static constexpr int WindowId = 59;
    static constexpr int OpenId = 60;
    static constexpr int CancelId = 61;
    static constexpr int NameId = 62;
    static constexpr int LabelId = 63;
    static constexpr int ListId = 64;
    // The kinds of the open-channel request.
    static constexpr int PrivateKind = 1;
    static constexpr int ChannelKind = 2;

    // The requests of the channel list and of opening a channel (kind, name).
    struct Requests {
        std::function<void()> channelList;
        std::function<void(int kind, const std::string& name)> openChannel;
    };

    OpenChannelDialog(KWindow& window, Requests requests);
    ~OpenChannelDialog();
    OpenChannelDialog(const OpenChannelDialog&) = delete;
    OpenChannelDialog& operator=(const OpenChannelDialog&) = delete;

    // Builds the window and asks for the channel list; nothing while it is open.
    void OpenWindow();
    void Close();
    // The server's channel list, in place of the one shown, only while the window is open.
    void SetChannels(const std::vector<std::string>& names);

private:
    void Open();
    GUISelect* FindList() const;
    static void Add(GUISelect& list, const std::string& name);

    KWindow& window;
    Requests requests;
};
