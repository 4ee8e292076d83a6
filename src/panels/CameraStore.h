#pragma once

// The switches of the camera window: what the world drawing and the game screen show while the
// player records.
class CameraStore {
public:
    bool recording = false;
    bool showPlayer = true;
    bool showPlayerName = true;
    bool showCreatureNames = true;
    bool showScreenMessages = true;
    bool showHoverIndicators = true;
    bool showAnimations = true;
};
