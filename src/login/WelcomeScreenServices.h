#pragma once
#include <functional>

class KWindow;
class Options;
class Protocol;

// What the program lends the login screen when it makes it: the window, the settings and the game
// connection, which outlive every screen, and the program's options window. Main thread only.
struct WelcomeScreenServices {
    KWindow& window;
    Options& options;
    // Takes the issued ticket and connects to the game world.
    Protocol& protocol;
    // Opens the options window.
    std::function<void()> openOptions;
    // A game screen exists: the login form sends nothing more.
    std::function<bool()> inGame;
};
