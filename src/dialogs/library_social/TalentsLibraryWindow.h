#pragma once
#include "gui/GUIDialog.h"

class LibraryStore;

// The talent library (GUI id 374): every subclass's talent tree, read-only. So far its smallest
// form, the window itself; the trees and the subclass buttons come with the talents window.
class TalentsLibraryWindow : public GUIDialog {
public:
    static constexpr int WindowId = 374;
    static constexpr int Width = 700;
    static constexpr int Height = 520;

    explicit TalentsLibraryWindow(LibraryStore&) {
        id = WindowId;
        SetRect(0, 0, Width, Height);
    }
};
