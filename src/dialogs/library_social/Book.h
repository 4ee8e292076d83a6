#pragma once
#include "protocol/WindowRecords.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class GUIButton;
class GUITextbox;
class KWindow;
class Map;

// The readable or writable book drawn over the middle of the game view: two facing pages on the
// book picture, "< Page" and "Page >" labels that turn them, and for a writable book "Save" and
// "Close". Its two page boxes and two buttons live in the GUI root from construction to
// destruction, hidden while no book is open. The game screen offers it every press on the game
// view first, draws it after the world and closes it when the player walks. Main thread only.
class Book {
public:
    static constexpr int LeftPageId = 190;
    static constexpr int RightPageId = 191;
    static constexpr int SaveId = 412;
    static constexpr int CloseId = 413;
    static constexpr int Width = 500;
    static constexpr int Height = 300;
    static constexpr int PictureSprite = 1812;
    // The pages of a writable book for which the server gives no number.
    static constexpr int DefaultWritablePages = 8;
    // A book holds at most this many pages; pieces of the server's text beyond them are dropped.
    // Each page's text is a piece of one string of one message, so under 64 KiB.
    static constexpr size_t MaxPages = 256;

    // What the player reads when the request cannot carry the book's text.
    static constexpr const char* TooLongText = "The text is too long to be saved.";

    // The edited text sent back: the book's place, the pages joined by "|", the book's item id;
    // false when the text is too long for the request (nothing was sent). A line in the chat.
    struct Requests {
        std::function<bool(const Position& position, const std::string& text, int itemId)> saveText;
        std::function<void(const std::string& text)> serverLine;
    };

    Book(KWindow& window, Map& map, Requests requests);
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    // Shows a book in place of any open one, at its first pages; the text holds the pages
    // separated by "|". A writable book gets empty pages up to the server's number of pages.
    void Open(const BookRecord& book);
    // A press on the game view: true when the open book takes it (the page labels, a press on
    // the book or anywhere while it is writable; a press beside a read-only book closes it). A
    // press on another window lying over the game view is that window's.
    bool OnClick(int x, int y);
    // Every frame after the world, while open: the picture, the page labels, the controls' places.
    void Draw();
    // Hides the book without saving; its pages stay until the next book opens.
    void Close();
    // "Save": keeps the edits, sends the whole text and closes; a text too long to send stays
    // open, and the chat says why.
    void Save();

    bool IsOpen() const { return open; }
    bool IsWritable() const { return writable; }
    int GetPageIndex() const { return pageIndex; }
    const std::vector<std::string>& GetPages() const { return pages; }

private:
    int Left() const;
    int Top() const;
    // A window other than the book's own pages and buttons lies at the point.
    bool IsCovered(int x, int y) const;
    // The pages at the page index into the boxes.
    void ShowPages();
    // The boxes' texts, "|" removed, back into the pages at the page index.
    void StorePages();

    KWindow& window;
    Map& map;
    Requests requests;
    std::vector<std::string> pages;
    int pageIndex = 0;
    bool open = false;
    bool writable = false;
    int itemId = 0;
    Position position;
    GUITextbox* leftPage;
    GUITextbox* rightPage;
    GUIButton* saveButton;
    GUIButton* closeButton;
};
