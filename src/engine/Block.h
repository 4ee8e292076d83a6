#pragma once

class KWindow;

// Base of the engine objects that belong to the main window: each knows its window.
class Block {
public:
    void SetWindow(KWindow* owner) { window = owner; }
    KWindow* GetWindow() const { return window; }

private:
    KWindow* window = nullptr;
};
