// The game screen's input: key bindings of the screen and the held movement keys.
#include "gamescreen/GameScreen.h"

#include "app/KeybindAction.h"
#include "app/KeybindTable.h"
#include "app/Keybinds.h"
#include "app/Main.h"
#include "app/OptionsDialog.h"
#include "engine/InputEvent.h"

#include <algorithm>

namespace {

bool IsScreenshotAction(const KeybindAction& action) {
    return action.category == "Character" && action.name == "Take Screenshot";
}

bool IsOptionsAction(const KeybindAction& action) {
    return action.category == "Windows" && action.name == "Options";
}

} // namespace

void GameScreen::OnEvent(const InputEvent& event) {
    if (event.type == EventKeyDown && Keybinds::IsStandaloneKey(event.a, static_cast<uint16_t>(event.c))) {
        KeybindAction* action = Keybinds::FindPressed(event);
        if (action && IsScreenshotAction(*action))
            Main::GetInstance()->TakeScreenshot();
        else if (action && IsOptionsAction(*action))
            Main::GetInstance()->GetOptionsDialog()->OpenDialog();
    } else if (event.type == EventKeyUp) {
        Keybinds::Release(event);
    }
}

void GameScreen::ReleaseMovementKey(KeybindAction* action) {
    auto found = std::find(MovementKeybinds.begin(), MovementKeybinds.end(), action);
    if (found != MovementKeybinds.end())
        heldDirections[static_cast<size_t>(found - MovementKeybinds.begin())] = false;
}
