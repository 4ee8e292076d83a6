#include "gamescreen/AnimatedTexts.h"

void AnimatedTexts::Add(int x, int y, int kind, const std::string& text) {
    if (texts.size() >= MaxTexts)
        texts.pop_front();
    texts.push_back({x, y, kind, text});
}
