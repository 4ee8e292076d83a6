/*
 * Ties one chat channel's text box to its tab and keeps the lines typed there for recall. The
 * tab's active flag decides what Refresh shows, and its title colour carries state: AddLine sets
 * the unread colour, and Refresh replaces it once the box is shown. The tab may be null, in which
 * case the box stays hidden, but the text box must exist.
 */
#include "gamescreen/ChatChannel.h"

#include "gui/GUITab.h"
#include "gui/GUITextbox.h"

#include <algorithm>

namespace {

// The text box sits this far into the chat panel, leaving room for the tabs and the input line.
constexpr int BoxLeftInset = 12;
constexpr int BoxTopInset = 37;
constexpr int BoxWidthTrim = 29;
constexpr int BoxHeightTrim = 75;
constexpr int MinBoxSide = 5;

} // namespace

ChatChannel::ChatChannel(int type, std::string name, GUITab* tab, GUITextbox* text)
    : type(type), name(std::move(name)), tab(tab), text(text) {}

void ChatChannel::AddLine(const std::string& line, Color color, bool mark) {
    // Asked before the append, because the new line changes how many lie below; one line below
    // still counts as the end.
    bool atEnd = text->GetLinesBelow() <= 1;
    text->AppendLine(line, color, atEnd);
    if (mark && tab && !tab->active)
        tab->textColor = UnreadTitleColor;
}

// The newest line sits at the front, and a push resets the cursor so that the next step back
// returns it.
void ChatChannel::PushHistory(const std::string& line) {
    historyCursor = 0;
    history.push_front(line);
    if (history.size() > MaxHistory)
        history.pop_back();
}

std::string ChatChannel::StepHistory(bool newer) {
    if (newer)
        historyCursor = std::max(0, historyCursor - 1);
    else
        ++historyCursor;
    // Cursor 0 stands for no recalled line and 1 for the newest, hence the minus 1 in the index;
    // outside the history the result is empty.
    if (historyCursor < 1 || historyCursor > static_cast<int>(history.size()))
        return {};
    return history[static_cast<size_t>(historyCursor - 1)];
}

bool ChatChannel::Refresh() {
    bool selected = tab && tab->active;
    if (!selected) {
        text->AddFlags(GUIControlFlag::Hidden);
        // Only the selected colour is taken back, so an unread mark on an inactive tab survives.
        if (tab && tab->textColor == SelectedTitleColor)
            tab->textColor = UnselectedTitleColor;
        return false;
    }
    // Runs only when the box turns from hidden to shown, so later calls leave the reader's scroll
    // position alone.
    if (text->HasFlag(GUIControlFlag::Hidden)) {
        tab->textColor = SelectedTitleColor;
        text->ClearFlags(GUIControlFlag::Hidden);
        text->WrapText(text->GetText());
        text->UpdateScrollbar();
        text->ScrollToEnd();
    }
    return true;
}

// A window 800 wide with columns of 176 each gives a box 800 - 352 - 29 = 419 wide; small windows
// stop at MinBoxSide instead of going negative.
void ChatChannel::Layout(int windowWidth, int windowHeight, int panelHeight, int leftWidth, int rightWidth) {
    text->SetRect(leftWidth + BoxLeftInset, windowHeight - panelHeight + BoxTopInset,
                  std::max(MinBoxSide, windowWidth - leftWidth - rightWidth - BoxWidthTrim),
                  std::max(MinBoxSide, panelHeight - BoxHeightTrim));
    text->ScrollToEnd();
}
