#pragma once
#include "engine/InputEvent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class KeybindAction;
class KWindow;

// Matching key presses and releases against the bindings of KeybindTable. Main thread only.
namespace Keybinds {

// The action a key-down event triggers, marked pressed; null when none. Among the actions
// whose combo is held, the one with the most modifiers wins, then the earlier in the table;
// an action still pressed is passed over.
KeybindAction* FindPressed(const InputEvent& event);
// A key-up event: clears pressed on every action with that key, and tells the game screen
// about each such action while there is one.
void Release(const InputEvent& event);
// Clears every pressed flag. The flags live as long as the table, the presses they mark only as
// long as the window or game screen that saw them: Main clears them when the window goes and as a
// game screen comes, since no key-up will come for them.
void ReleaseAll();
void ResetDefaults();
// False for 0, Return, Space and Num Lock.
bool IsBindableKey(int key);
bool IsModifierKey(int key);
// The keys that may trigger a binding while the chat line takes typed text.
bool IsStandaloneKey(int key, uint16_t modifiers);
// The modifiers held now, as a combo's modifier places: Ctrl, then Alt, then Shift.
std::array<int, 3> CurrentModifiers(KWindow& window);

// The name of a key as the main window gives it; empty until a name source is set.
std::string KeyName(int key);
// Where key names come from: Main sets the main window's KWindow::GetKeyName (tests set
// their own). An empty function leaves every key unnamed.
void SetKeyNameSource(std::function<std::string(int key)> source);
// Who hears released movement keys: Main sets GameScreen::ReleaseMovementKey while a game
// screen exists and an empty function when it is gone.
void SetMovementKeyListener(std::function<void(KeybindAction* action)> listener);

} // namespace Keybinds
