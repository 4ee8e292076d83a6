#pragma once
#include "gui/GUIDialog.h"

#include <functional>

class CameraStore;
class Options;

// The "Camera Controls" window (GUI id 389): "Recording", six switches of what the game view
// draws and the "Scale game screen" option, each a check box that flips its value when clicked
// and shows the value every frame, so the boxes follow changes made elsewhere. The store and the
// options are not owned and outlive the window.
class CameraWindow : public GUIDialog {
public:
    static constexpr int WindowId = 389;
    static constexpr int CloseId = 3890;
    static constexpr int Width = 300;
    static constexpr int Height = 276;

    // relayout lays the game view out again after "Scale game screen" changed.
    CameraWindow(Options& options, CameraStore& camera, std::function<void()> relayout);
    ~CameraWindow() override;
};
