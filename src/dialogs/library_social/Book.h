#pragma once

class KWindow;
class Map;

// The readable book shown over the game view. Its pages come with the book; until then none is ever
// open.
class Book {
public:
    Book(KWindow*, Map*) {}
    // Hides the open book; the local player calls it before every step.
    void Close() {}
    // A press on the game view: true when the open book used it; with no book open, false.
    bool OnClick(int, int) { return false; }
};
