#pragma once
#include "engine/InputEvent.h"

#include <array>
#include <cstdint>
#include <string>

// The decisions of the game screen's keyboard routing, free of the GUI and the world, so that
// each reads as a table. GameScreenInput gathers the facts and carries the answer out.
namespace InputRules {

// Bound inputs that act only while the pointer is over the map: the wheel's two directions.
inline bool IsMapOnlyKey(int key) {
    return key == KeyScrollUp || key == KeyScrollDown;
}
// The game masters' window's name box: held movement keys walk while it has the keyboard focus.
inline constexpr int GMWindowTextId = 123;
// The option "spacebar": 2 makes a held Space turn instead of step.
inline constexpr int SpacebarTurns = 2;

// The direction (1 to 8) the held movement keys give, entry i standing for direction i + 1; two
// neighbouring straight directions give their diagonal when diagonals are on. 0 when none.
int HeldDirection(const std::array<bool, 8>& held, bool diagonalWalking);
bool IsTurnOnly(bool ctrl, bool shift, int spacebarOption, bool spaceHeld);

// What Return does in the game screen.
enum class ReturnKey {
    // A dialog's default button takes it.
    Ignore,
    // The log channel: the map shakes.
    Shake,
    // The first Return in fight mode only opens the chat line.
    OpenTyping,
    // The chat line's text goes out (when there is any).
    Send,
};
ReturnKey DecideReturn(bool defaultButton, bool logChannel, bool fightMode, bool chatLineActive);

struct BindingFacts {
    int key = 0;
    bool fightMode = false;
    bool chatLineActive = false;
    // The key may act without fight mode (function keys, keypad, arrows, mouse buttons).
    bool standalone = false;
    bool moveItemsOpen = false;
    // A text box or list other than the chat line has the keyboard focus.
    bool otherTextFocused = false;
    // The pointer is over the map view and not over a window.
    bool pointerOverMap = false;
    // A control setting a key binding had the keyboard: the key was that binding's.
    bool keyCaptured = false;
};
// Whether a key-down looks up the key bindings.
bool LooksUpBindings(const BindingFacts& facts);

// What Ctrl+C does with the active channel's selected text.
enum class CopyKey {
    // The chat line copies its own selection, or nothing is selected.
    Nothing,
    Copy,
    // A link to a site not the game's own: the player confirms first.
    Warn,
};
// looksLikeLink and allowedLink are the game screen's link checks of the selection.
CopyKey DecideCopy(bool chatLineSelected, const std::string& selection, bool looksLikeLink, bool allowedLink);

// The windows a key with left Ctrl opens: "y" the game masters' window, "," the camera window.
enum class WindowKey {
    None,
    GMWindow,
    CameraWindow,
};
struct WindowKeyFacts {
    int key = 0;
    // Either Control key in the key's modifiers: the right one answers as the left one.
    bool ctrl = false;
    bool gmWindowOpen = false;
    // The own creature's walk-through level; a negative one while there is no own creature.
    int walkThroughLevel = -1;
    bool cameraWindowOpen = false;
};
// Game masters walk through others from this level on.
inline constexpr int GameMasterWalkThroughLevel = 3;
WindowKey DecideWindowKey(const WindowKeyFacts& facts);

// The option "spacebar": 1 makes Space step the battle list's target.
inline constexpr int SpacebarTargets = 1;
struct SpaceFacts {
    int spacebarOption = 0;
    bool fightMode = false;
    bool chatLineActive = false;
    // A text box other than the chat line has the keyboard focus; a focused list does not count.
    bool otherTextBoxFocused = false;
    bool ctrl = false;
    bool shift = false;
};
// The battle list's target step for a key (BattleWindow's steps): the first creature with Ctrl,
// the one before with Shift, else the one after; NoTargetStep when the key does not step it.
inline constexpr int NoTargetStep = -1;
int BattleTargetStep(int key, const SpaceFacts& facts);

// What a key does to the chat: Tab and Shift+Tab switch tabs, Shift+Up and Shift+Down walk the
// lines sent in the active channel (Up to older ones).
enum class ChatKey {
    None,
    NextChannel,
    PreviousChannel,
    OlderLine,
    NewerLine,
};
ChatKey DecideChatKey(int key, bool leftShift);

// The sender of a chat line "[time] name: text"; empty when the line has no such name.
std::string ChatSender(const std::string& line);

} // namespace InputRules
