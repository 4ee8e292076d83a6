#pragma once
#include "dialogs/library_social/TalentsWindow.h"

#include <functional>
#include <memory>
#include <string>

class KGUI;
class LibraryStore;
class PlayerStore;
class SignalConnection;

// Puts the player's own, editable talents on screen (window 372) and keeps them in step with the
// player's data and the talent library: a save sends the levels, a reset asks the server, and the
// server's answer comes back as new player data. One per game screen. Main thread only.
class TalentsWindowPresenter {
public:
    static constexpr int WindowId = 372;

    struct Requests {
        std::function<void(const TalentsWindow::Levels&)> saveLevels;
        std::function<void()> reset;
        std::function<void(const std::string& title, const std::string& text, std::function<void()> action)>
            confirm;
        // "Learn more" of a character without a subclass.
        std::function<void()> learnMore;
    };

    TalentsWindowPresenter(KGUI& gui, PlayerStore& player, LibraryStore& library, Requests requests);
    ~TalentsWindowPresenter();
    TalentsWindowPresenter(const TalentsWindowPresenter&) = delete;
    TalentsWindowPresenter& operator=(const TalentsWindowPresenter&) = delete;

    // Removes an open window at once; otherwise opens one, hidden until the talent library is
    // there.
    void Toggle();
    // Fills the open window from the player's data and the library, and shows it.
    void Refresh();
    // The open window, or null.
    TalentsWindow* Window() const;

private:
    KGUI& gui;
    PlayerStore& player;
    LibraryStore& library;
    Requests requests;
    std::unique_ptr<SignalConnection> playerConnection;
    std::unique_ptr<SignalConnection> libraryConnection;
};
