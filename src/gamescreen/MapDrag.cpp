/*
 * Keeps and paints the picture of what is being dragged. Begin is meant to be called repeatedly
 * during a drag: it picks the thing up once, remembers its origin and then leaves the picture
 * alone until the pressed place changes or CanStart fails. The state is either an item sprite with
 * its count or a private creature, and Draw chooses its path by which one is set.
 */
#include "gamescreen/MapDrag.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gamescreen/ClickEnvironment.h"
#include "gamescreen/ClickHandler.h"
#include "gui/KGUI.h"
#include "world/Creature.h"
#include "world/Thing.h"

#include <algorithm>

namespace {

// The drawing colour other drawings expect to find.
constexpr uint32_t OpaqueWhite = 0xffffffff;

} // namespace

MapDrag::MapDrag(ClickHandler& clicks, ClickEnvironment& environment) : clicks(clicks), environment(environment) {}

MapDrag::~MapDrag() = default;

bool MapDrag::CanStart(int x, int y) {
    KGUI* gui = environment.GetGUI();
    return !ClickRules::IsNothing(clicks.GetPressedPosition()) && clicks.HasDragMoved(x, y) &&
           !(gui && gui->FindOpenWindow(ClickRules::MoveItemsWindowId));
}

void MapDrag::Begin(int x, int y) {
    if (!CanStart(x, y)) {
        Reset();
        return;
    }
    Position pressed = clicks.GetPressedPosition();
    // The origin tells whether this press was already taken up. The test follows CanStart, so a
    // drag that may no longer run is still reset.
    if ((sprite != 0 || creaturePicture) && origin == pressed)
        return;
    // A copy from a slot goes with `dragged` at the end of this call; the picture stays.
    DragThing dragged = clicks.GetThingAt(pressed);
    if (!dragged.thing) {
        Reset();
        return;
    }
    origin = pressed;
    if (Creature* creature = dragged.thing->AsCreature()) {
        // The picture is a creature of its own with a copied outfit, so it does not depend on the
        // dragged one staying alive.
        creaturePicture = std::make_unique<Creature>();
        creaturePicture->SetName(CreaturePictureName);
        creaturePicture->SetOutfit(creature->GetOutfit());
        creaturePicture->SetDirection(CreaturePictureDirection);
        // Clearing the sprite here, and the creature picture in the item branch, keeps the two
        // from being set together.
        sprite = 0;
        return;
    }
    creaturePicture.reset();
    count = dragged.thing->GetCount();
    // The count takes part in choosing the sprite, so it is read first.
    sprite = Thing::GetSpriteIndex(dragged.thing->GetId(), count, nullptr);
}

void MapDrag::Reset() {
    sprite = 0;
    count = 0;
    creaturePicture.reset();
    origin = {0, 0, 0};
}

std::string MapDrag::CountText(int count, bool ctrl, bool shift) {
    // Shift wins when both keys are held.
    if (shift)
        return "1";
    return ctrl ? std::to_string(count) : "...";
}

void MapDrag::Draw(int x, int y, KGraphics& graphics) {
    if (creaturePicture) {
        graphics.BeginCapture();
        creaturePicture->Draw(0, 0, 0, false, true, false);
        graphics.EndCapture();
        // A creature with a larger texture is captured at its full size and shrunk: one 64 wide
        // gives a source width of 64 for a picture of 32.
        int sourceWidth = std::max(CreaturePictureSize, creaturePicture->GetSpriteTextureWidth());
        int sourceHeight = std::max(CreaturePictureSize, creaturePicture->GetSpriteTextureHeight());
        graphics.SetColor(PictureColour);
        graphics.DrawCapture(x - CreaturePictureSize / 2, y - CreaturePictureSize / 2, CreaturePictureSize,
                             CreaturePictureSize, sourceWidth, sourceHeight);
        // The colour is state of the graphics object and would otherwise tint what is drawn next.
        graphics.SetColor(OpaqueWhite);
        return;
    }
    KWindow* window = graphics.GetWindow();
    SpriteStore* sprites = window ? window->GetSpriteStore() : nullptr;
    Texture* texture = sprite != 0 && sprites ? sprites->GetTexture(static_cast<unsigned>(sprite)) : nullptr;
    if (!texture)
        return;
    int left = x - texture->width / 2;
    int top = y - texture->height / 2;
    graphics.DrawSpriteColored(texture, left, top, texture->width, texture->height, 0, 0, 0, 0, 0, 0, PictureColour,
                               PictureColour, PictureColour, PictureColour);
    // A single item shows no number.
    if (count <= 1)
        return;
    Color colour = Color::FromValue(CountColour);
    graphics.DrawText(CountText(count, environment.IsCtrlHeld(), environment.IsShiftHeld()), left + 1, top, &colour,
                      true, nullptr);
}
