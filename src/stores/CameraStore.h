#pragma once
#include "stores/ChangeSignal.h"

// The switches of the camera window: what the world drawing and the game screen show while the
// player records. The camera window flips them directly and the drawing reads them every frame,
// so nothing emits the signal.
class CameraStore {
public:
    ChangeSignal changed;
    bool recording = false;
    bool showPlayer = true;
    bool showPlayerName = true;
    bool showCreatureNames = true;
    bool showScreenMessages = true;
    bool showHoverIndicators = true;
    bool showAnimations = true;
};
