#pragma once
#include "panels/GUIFrame.h"

#include <string>

class GUIButton;
class GUIText;

// A frame with a centred line of text and a button at its right edge, hidden until its owner
// shows it.
class GUITextFrame : public GUIFrame {
public:
    GUITextFrame();

    void Layout() override;

    GUIText* GetText() const { return text; }
    GUIButton* GetFrame() const { return button; }
    // The frame's title.
    void SetText(std::string newTitle);

private:
    GUIText* text;
    GUIButton* button;
};
