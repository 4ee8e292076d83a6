#pragma once
#include "gui/GUIDialog.h"

class LibraryStore;
class PlayerStore;

// The subclass library (GUI id 373, untitled), a page of pictures per subclass. So far its
// smallest form, the window itself; its subclass buttons, pictures, spells and talents come with
// the window.
class SubclassWindow : public GUIDialog {
public:
    static constexpr int WindowId = 373;
    static constexpr int Width = 790;
    static constexpr int Height = 480;

    SubclassWindow(LibraryStore&, PlayerStore&) {
        id = WindowId;
        SetRect(0, 0, Width, Height);
    }
};
