#include "gamescreen/MapDrag.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gamescreen/ClickEnvironment.h"
#include "gamescreen/ClickHandler.h"
#include "gui/KGUI.h"
#include "world/Thing.h"

MapDrag::MapDrag(ClickHandler& clicks, ClickEnvironment& environment) : clicks(clicks), environment(environment) {}

bool MapDrag::CanStart(int x, int y) {
    KGUI* gui = environment.GetGUI();
    return !ClickRules::IsNothing(clicks.GetPressedPosition()) && clicks.HasDragMoved(x, y) &&
           !(gui && gui->FindControl(ClickRules::MoveItemsWindowId));
}

void MapDrag::Begin(int x, int y) {
    if (!CanStart(x, y)) {
        Reset();
        return;
    }
    Position pressed = clicks.GetPressedPosition();
    if (sprite != 0 && origin == pressed)
        return;
    // A copy from a slot goes with `dragged` at the end of this call; the picture stays.
    DragThing dragged = clicks.GetThingAt(pressed);
    if (!dragged.thing || dragged.thing->IsCreature()) {
        Reset();
        return;
    }
    origin = pressed;
    count = dragged.thing->GetCount();
    sprite = Thing::GetSpriteIndex(dragged.thing->GetId(), count, nullptr);
}

void MapDrag::Reset() {
    sprite = 0;
    count = 0;
    origin = {0, 0, 0};
}

std::string MapDrag::CountText(int count, bool ctrl, bool shift) {
    if (shift)
        return "1";
    return ctrl ? std::to_string(count) : "...";
}

void MapDrag::Draw(int x, int y, KGraphics& graphics) {
    KWindow* window = graphics.GetWindow();
    SpriteStore* sprites = window ? window->GetSpriteStore() : nullptr;
    Texture* texture = sprite != 0 && sprites ? sprites->GetTexture(static_cast<unsigned>(sprite)) : nullptr;
    if (!texture)
        return;
    int left = x - texture->width / 2;
    int top = y - texture->height / 2;
    graphics.DrawSpriteColored(texture, left, top, texture->width, texture->height, 0, 0, 0, 0, 0, 0, PictureColour,
                               PictureColour, PictureColour, PictureColour);
    if (count <= 1)
        return;
    Color colour = Color::FromValue(CountColour);
    graphics.DrawText(CountText(count, environment.IsCtrlHeld(), environment.IsShiftHeld()), left + 1, top, &colour,
                      true, nullptr);
}
