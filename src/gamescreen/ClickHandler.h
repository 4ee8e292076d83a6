#pragma once

// Turns pointer events on the game field and on item windows into requests. So far only what
// the server asks of it: going on with an interrupted walk, which needs a walk to go on with.
class ClickHandler {
public:
    // Continues the player's interrupted walk; without one nothing happens.
    void ResumeWalk() {}
};
