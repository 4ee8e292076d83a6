#pragma once
#include "gui/GUIDialog.h"

#include <cstdint>

class GUIButton;
class GUISelect;
struct LandingData;

// "Latest News" on the login screen: the landing data's countdown, news and event calendar in
// one list, and four buttons to the game's web pages. It cannot be moved.
class GameNewsDialog : public GUIDialog {
public:
    static constexpr int Width = 420;
    static constexpr int Height = 324;
    // Rows the news part may fill (with the rows above it), and the whole list.
    static constexpr int NewsRowLimit = 6;
    static constexpr int RowLimit = 12;

    GameNewsDialog();

    // Rebuilds the list from the landing data, with times measured from now (Unix seconds).
    void SetNews(const LandingData& landing, int64_t now);
    void Layout() override;

    GUISelect* GetList() const { return list; }

private:
    GUISelect* list;
    GUIButton* buttons[4];
};
