#include "panels/Container.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/DefaultFont.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "world/Thing.h"

#include <algorithm>
#include <string>

namespace {

// Room above the slots for the title, and below them.
constexpr int SlotsTop = 24;
constexpr int BottomMargin = 6;
constexpr int SlotsLeft = 8;
// The item area the pointer hovers: below the title bar, above the bottom edge.
constexpr int ItemAreaTop = 20;
constexpr int ItemAreaBottom = 18;
constexpr uint32_t CellLight = 0xff5a5a5a;
constexpr uint32_t CellDark = 0xff202020;
constexpr uint32_t CellFill = 0xff303030;
constexpr uint32_t CountColour = 0xffffffff;

} // namespace

Container::Container(int index) : index(index) {
    for (auto& slot : slots)
        slot = std::make_unique<Thing>();
}

// Out of line: the slots' things are complete only here.
Container::~Container() = default;

Thing* Container::SlotAt(int slot) {
    return slot >= 0 && slot < MaxSlots ? slots[static_cast<size_t>(slot)].get() : nullptr;
}

void Container::SetLabel(const std::string& name, const std::string& text) {
    title = name;
    label = text;
}

void Container::Show(KGUI& owner, int x, int y) {
    int rows = std::max(1, (usedSlots + Columns - 1) / Columns);
    int height = SlotsTop + rows * SlotSize + BottomMargin;
    if (!dialog || owner.FindControl(GetWindowId()) != dialog) {
        gui = &owner;
        dialog = new GUIDialog;
        dialog->id = GetWindowId();
        dialog->SetRect(x, y, width, height);
        dialog->onAfterDraw = [this] { DrawSlots(); };
        owner.AddControl(dialog, false);
    } else {
        dialog->SetRect(dialog->x, dialog->y, width, height);
        dialog->SetHeight(height);
    }
    dialog->SetTitle(title);
}

int Container::HitTest(int x, int y) const {
    const GUIDialog* shown = ShownDialog();
    if (!shown)
        return -1;
    int dx = x - (shown->x + SlotsLeft);
    int dy = y - (shown->y + SlotsTop);
    if (dx < 0 || dy < 0 || dx >= Columns * SlotSize)
        return -1;
    int slot = dy / SlotSize * Columns + dx / SlotSize;
    return slot < usedSlots ? slot : -1;
}

bool Container::OnMouseMove(int x, int y) {
    hoverX = x;
    hoverY = y;
    const GUIDialog* shown = ShownDialog();
    if (!shown || !shown->Contains(x, y) || y < shown->y + ItemAreaTop || y > shown->y + shown->height - ItemAreaBottom)
        return false;
    return gui->WindowAt(static_cast<float>(x), static_cast<float>(y)) == shown;
}

bool Container::IsFull() const {
    for (int slot = 0; slot < usedSlots; ++slot)
        if (slots[static_cast<size_t>(slot)]->GetId() == 0)
            return false;
    return true;
}

void Container::DrawSlots() {
    KGraphics* graphics = dialog->GetGraphics();
    KWindow* window = dialog->window;
    SpriteStore* sprites = window ? window->GetSpriteStore() : nullptr;
    if (!graphics)
        return;
    for (int slot = 0; slot < usedSlots; ++slot) {
        int left = dialog->x + SlotsLeft + slot % Columns * SlotSize;
        int top = dialog->y + SlotsTop + slot / Columns * SlotSize;
        graphics->DrawBevelBox(left, top, SlotSize - 2, SlotSize - 2, CellDark, CellLight, CellFill);
        const Thing& thing = *slots[static_cast<size_t>(slot)];
        if (thing.GetId() == 0)
            continue;
        int sprite = Thing::GetSpriteIndex(thing.GetId(), thing.GetCount(), &thing);
        if (Texture* texture = sprites ? sprites->GetTexture(static_cast<unsigned>(sprite)) : nullptr)
            graphics->DrawSprite(texture, left + 1, top + 1, SlotSize - 4, SlotSize - 4);
        if (thing.GetCount() > 1)
            DrawOutlinedText(graphics, std::to_string(thing.GetCount()), left + 2, top + SlotSize - 16, CountColour);
    }
}
