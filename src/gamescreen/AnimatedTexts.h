#pragma once
#include <deque>
#include <string>

// A text that floats up from a map square: kind 1 red, 2 white, 3 green, 4 blue.
struct AnimatedText {
    int x = 0;
    int y = 0;
    int kind = 0;
    std::string text;
};

// The game screen's floating texts. So far it keeps the newest ones; their rising, fading and
// drawing come with the game screen's drawing.
class AnimatedTexts {
public:
    // More are never kept: older ones go first.
    static constexpr size_t MaxTexts = 64;

    void Add(int x, int y, int kind, const std::string& text);
    const std::deque<AnimatedText>& GetTexts() const { return texts; }

private:
    std::deque<AnimatedText> texts;
};
