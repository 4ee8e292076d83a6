#include "gamescreen/StatusText.h"

#include "engine/Clock.h"

StatusText* StatusText::Instance() {
    static StatusText* instance = new StatusText();
    return instance;
}

void StatusText::Show(const std::string& message) {
    int now = Clock::Now();
    if (message == text && now - shownUntil < 0)
        return;
    text = message;
    shownUntil = now + ShowMs;
}
