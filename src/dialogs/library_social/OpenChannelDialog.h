#pragma once
#include <string>
#include <vector>

// The "Open Channel" window's list of channels. Its window comes with the dialog; until then it
// keeps the list the server sent.
class OpenChannelDialog {
public:
    void ClearChannels() { channels.clear(); }
    void AddChannel(const std::string& name) { channels.push_back(name); }

    // At most 255, as the server's count byte allows.
    std::vector<std::string> channels;
};
