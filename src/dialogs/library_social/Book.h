#pragma once
#include "protocol/WindowRecords.h"

class KWindow;
class Map;

// The readable book shown over the game view. Its pages and controls come with the book; until
// then it keeps the book the server opened and whether it is open.
class Book {
public:
    Book(KWindow*, Map*) {}
    // Shows the book, read-only or editable; the text holds the pages separated by "|".
    void Open(const BookRecord& given) {
        record = given;
        open = true;
    }
    // Hides the open book; the local player calls it before every step.
    void Close() { open = false; }
    // A press on the game view: true when the open book used it; with no book drawn, false.
    bool OnClick(int, int) { return false; }

    BookRecord record;
    bool open = false;
};
