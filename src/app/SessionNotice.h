#pragma once
#include <functional>
#include <optional>
#include <string>

class KGUI;

// The message box open when a game session ends (the server's notice of why, or its offer of a
// new version): taken down with the game screen's windows, it is shown again over the login
// screen with its text and its button's caption and action.
struct SessionNotice {
    std::string title;
    std::string text;
    std::string buttonText;
    std::function<void(int x, int y)> onClick;

    // The open message box, when there is one that is not closing.
    static std::optional<SessionNotice> Take(KGUI& gui);
    void Show(KGUI& gui) const;
};
