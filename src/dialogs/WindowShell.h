#pragma once
#include <string>

class GUIDialog;
class KGUI;

// The bare window of a dialog whose controls come with it: a dialog of that id, size and title
// (none when empty) added on top of the GUI and centred on the screen, in place of one of that id
// still waiting for its removal.
GUIDialog* OpenWindowShell(KGUI& gui, int id, int width, int height, const std::string& title);
// Queues the window for removal at the next GUI draw; the chat line gets the keyboard.
void CloseWindowShell(KGUI& gui, int id);
