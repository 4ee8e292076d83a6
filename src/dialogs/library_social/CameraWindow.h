#pragma once
#include "gui/GUIDialog.h"

class CameraStore;
class Options;

// The "Camera Controls" window (GUI id 389) that sets the camera switches. So far its smallest
// form: the titled window; its switches come with the dialog.
class CameraWindow : public GUIDialog {
public:
    static constexpr int WindowId = 389;
    static constexpr int Width = 220;
    static constexpr int Height = 200;

    CameraWindow(Options&, CameraStore&) {
        id = WindowId;
        SetRect(0, 0, Width, Height);
        SetTitle("Camera Controls");
    }
};
