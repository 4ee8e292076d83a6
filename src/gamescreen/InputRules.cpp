/*
 * Decides what a key press means from plain values alone, keeping no state and changing nothing.
 * The game screen fills in the facts, calls a function here and acts on the returned direction,
 * step or enum value. Within a function the tests run in order of priority, so moving one changes
 * which answer wins when several conditions hold.
 */
#include "gamescreen/InputRules.h"

#include "panels/BattleWindow.h"

#include <SDL_keycode.h>

namespace InputRules {

namespace {

// Straight pairs and the diagonal between them, in the order they are tried.
struct DiagonalPair {
    int first;
    int second;
    int diagonal;
};
// The first matching pair wins: with 1, 2 and 3 held the answer is 5, not 6.
constexpr DiagonalPair DiagonalPairs[] = {{1, 2, 5}, {2, 3, 6}, {3, 4, 7}, {4, 1, 8}};

} // namespace

int HeldDirection(const std::array<bool, 8>& held, bool diagonalWalking) {
    auto isHeld = [&](int direction) { return held[static_cast<size_t>(direction - 1)]; };
    if (diagonalWalking)
        for (const DiagonalPair& pair : DiagonalPairs)
            if (isHeld(pair.first) && isHeld(pair.second))
                return pair.diagonal;
    // The lowest held number wins, so the opposites 1 and 3 give 1. Entries 5 to 8 count even with
    // diagonalWalking off.
    for (int direction = 1; direction <= 8; ++direction)
        if (isHeld(direction))
            return direction;
    return 0;
}

bool IsTurnOnly(bool ctrl, bool shift, int spacebarOption, bool spaceHeld) {
    return ctrl || shift || (spacebarOption == SpacebarTurns && spaceHeld);
}

ReturnKey DecideReturn(bool defaultButton, bool logChannel, bool fightMode, bool chatLineActive) {
    if (defaultButton)
        return ReturnKey::Ignore;
    if (logChannel)
        return ReturnKey::Shake;
    if (fightMode && !chatLineActive)
        return ReturnKey::OpenTyping;
    return ReturnKey::Send;
}

bool LooksUpBindings(const BindingFacts& facts) {
    bool keysActive = (facts.fightMode && !facts.chatLineActive) || facts.standalone;
    if (!keysActive || facts.moveItemsOpen || facts.otherTextFocused || facts.keyCaptured)
        return false;
    if (IsMapOnlyKey(facts.key))
        return facts.pointerOverMap;
    return true;
}

CopyKey DecideCopy(bool chatLineSelected, const std::string& selection, bool looksLikeLink, bool allowedLink) {
    // A selection in the chat line wins, even when the channel's text has one too.
    if (chatLineSelected || selection.empty())
        return CopyKey::Nothing;
    return looksLikeLink && !allowedLink ? CopyKey::Warn : CopyKey::Copy;
}

WindowKey DecideWindowKey(const WindowKeyFacts& facts) {
    if (!facts.ctrl)
        return WindowKey::None;
    // The default level of -1 fails this test, so without an own creature the key gives None.
    if (facts.key == 'y' && !facts.gmWindowOpen && facts.walkThroughLevel >= GameMasterWalkThroughLevel)
        return WindowKey::GMWindow;
    if (facts.key == ',' && !facts.cameraWindowOpen)
        return WindowKey::CameraWindow;
    return WindowKey::None;
}

int BattleTargetStep(int key, const SpaceFacts& facts) {
    if (key != ' ' || facts.spacebarOption != SpacebarTargets || !facts.fightMode || facts.chatLineActive ||
        facts.otherTextBoxFocused)
        return NoTargetStep;
    // Tested before Shift, so both held together give the first target.
    if (facts.ctrl)
        return BattleWindow::FirstTarget;
    return facts.shift ? BattleWindow::PreviousTarget : BattleWindow::NextTarget;
}

ChatKey DecideChatKey(int key, bool leftShift) {
    if (key == SDLK_TAB)
        return leftShift ? ChatKey::PreviousChannel : ChatKey::NextChannel;
    if (!leftShift)
        return ChatKey::None;
    if (key == SDLK_UP)
        return ChatKey::OlderLine;
    if (key == SDLK_DOWN)
        return ChatKey::NewerLine;
    return ChatKey::None;
}

std::string ChatSender(const std::string& line) {
    // The name's colon is sought only after "] ", which skips the one in the time: "[10:42] Name:
    // a: b" has start 8 and colon 12, giving "Name".
    size_t open = line.find("] ");
    if (open == std::string::npos)
        return {};
    size_t start = open + 2;
    size_t colon = line.find(": ", start);
    if (colon == std::string::npos)
        return {};
    return line.substr(start, colon - start);
}

} // namespace InputRules
