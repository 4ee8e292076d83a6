#pragma once

// The player-to-player trade window in its smallest form: taking it down removes its GUI
// window (id 108) and gives the keyboard focus back to the chat line.
class TradeWindow {
public:
    static constexpr int WindowId = 108;

    ~TradeWindow();
};
