#pragma once
#include "protocol/EconomyRecords.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class KWindow;
class Thing;

// The reward window (GUI id 354): items the server's loot message gives, as a title, a line of
// text and a grid of item pictures with hover texts. Messages that come while it is shown queue
// as pages; its button turns to the next ("Next") and closes after the last ("Close"). It draws
// its content itself every frame. At most MaxPages pages queue (later ones are dropped), each of
// at most 255 rewards, as one message gives them. Main thread only.
class RewardWindow {
public:
    static constexpr int WindowId = 354;
    static constexpr int ButtonId = 355;
    static constexpr size_t MaxPages = 32;
    static constexpr int CellSize = 42;
    static constexpr int CellGap = 6;
    static constexpr int Columns = 4;
    static constexpr int FullGridWidth = (CellSize + CellGap) * Columns;

    struct Entry {
        std::unique_ptr<Thing> item;
        std::string hoverText;
    };
    struct Page {
        std::string title;
        std::string text;
        std::vector<Entry> entries;
    };

    explicit RewardWindow(KWindow& window);
    ~RewardWindow();
    RewardWindow(const RewardWindow&) = delete;
    RewardWindow& operator=(const RewardWindow&) = delete;

    // Adds a page at the back, building the window when it is absent, and sizes the window for
    // the page in front.
    void OpenWindow(const std::vector<LootReward>& rewards, const std::string& title, const std::string& text);
    // Drops the page in front; after the last one the window closes.
    void NextPage();
    // Empties the queue and removes the window; the chat line gets the keyboard.
    void Close();
    bool IsOpen() const;

    const std::deque<Page>& GetPages() const { return pages; }
    // The shown texts: the page's own or the defaults.
    std::string ShownTitle() const;
    std::string ShownText() const;
    const char* ButtonText() const { return pages.size() < 2 ? "Close" : "Next"; }
    // The grid's size for the page in front: full rows of four, nothing without entries.
    int GridWidth() const;
    int GridHeight() const;

private:
    void DrawPage();
    void Place();

    KWindow& window;
    std::deque<Page> pages;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
