#pragma once
#include "engine/Color.h"

#include <deque>
#include <string>

class GUITab;
class GUITextbox;
class KGUI;

// One open chat channel: its tab in the chat's tab group, its read-only text box and the lines
// the player sent in it. The tab group owns the tab and the GUI root the text box; the channel
// only points to them.
class ChatChannel {
public:
    static constexpr int PrivateType = 1;
    static constexpr int ServerType = 2;
    static constexpr size_t MaxHistory = 30;
    static constexpr uint32_t UnreadTitleColor = 0xff40ffff;
    static constexpr uint32_t SelectedTitleColor = 0xffc8c8c8;
    static constexpr uint32_t UnselectedTitleColor = 0xff808080;

    ChatChannel(int type, std::string name, GUITab* tab, GUITextbox* text);

    // Appends a line, keeping the view at the end only when it was at most one line away;
    // with mark set an unselected tab's title lights up.
    void AddLine(const std::string& line, Color color, bool mark);
    // A sent line, newest first; stepping starts again from the newest.
    void PushHistory(const std::string& line);
    // Older (newer false) or newer: the history line at the cursor, empty at 0 or past the
    // oldest. Stepping past the oldest keeps counting, so as many newer steps lead back.
    std::string StepHistory(bool newer);
    const std::string& GetName() const { return name; }
    // Shows the text box of a selected tab and hides the others; true when selected.
    bool Refresh();
    // Places the text box in the chat panel between the two side columns.
    void Layout(int windowWidth, int windowHeight, int panelHeight, int leftWidth, int rightWidth);

    int type;
    std::string name;
    GUITab* tab;
    GUITextbox* text;
    std::deque<std::string> history;
    int historyCursor = 0;
};
