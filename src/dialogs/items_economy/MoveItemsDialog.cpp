/*
 * Asks how many pieces of a dragged stack to move and hands the answer to the drag that is waiting
 * for it. The scroll bar holds the chosen amount: each draw copies typed digits into it, and the
 * caption, the picture and "Move" read it back from there. OpenWindow stores the drag's callbacks,
 * and Close drops them after ending the drag. The controls are looked up by id at each use, so a
 * closed window shows up as a null result.
 */
#include "dialogs/items_economy/MoveItemsDialog.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "world/Thing.h"

#include <charconv>
#include <string>
#include <utility>

namespace {

constexpr const char* ShiftHint = "Shift + drag to move one.";
constexpr const char* CtrlHint = "CTRL + drag to move all.";
// Half the window's width, 135, used to centre the window on the screen and the hints inside the
// window.
constexpr int Middle = MoveItemsDialog::Width / 2;
constexpr uint32_t SunkenFill = 0x14000000;
constexpr uint32_t White = 0xffffffff;

// A label centred on x at y.
void AddCentredText(GUIControl& dialog, KWindow& window, const char* text, int x, int y) {
    // The text is placed by its left edge, so a hint 100 pixels wide centred on 135 starts at 85.
    AddDialogText(dialog, text, x - window.GetDefaultFont()->TextWidth(text) / 2, y);
}

// Light lines along the top and left, dark ones along the bottom and right, filled inside.
void DrawSunkenFrame(KGraphics& graphics, KGUI& gui, int x, int y, int w, int h, int fillW, int fillH, uint32_t fill) {
    const uint32_t light = gui.root->lightColor;
    const uint32_t dark = gui.root->darkColor;
    graphics.FillRect(light, x, y, w, 1);
    graphics.FillRect(light, x, y, 1, h - 1);
    graphics.FillRect(dark, x + 1, y + h - 1, w - 1, 1);
    graphics.FillRect(dark, x + w - 1, y + 1, 1, h - 2);
    // The fill starts one pixel inside the frame, so a 250 by 104 frame is filled by 248 by 102.
    graphics.FillRect(fill, x + 1, y + 1, fillW, fillH);
}

} // namespace

MoveItemsDialog::MoveItemsDialog(KWindow& window, std::function<uint32_t()> clock)
    : window(window), clock(std::move(clock)) {}

// The flag falls first, so hooks of a window that outlives this object return before using it.
// RemoveWindow is called instead of Close, so endDrag does not run here.
MoveItemsDialog::~MoveItemsDialog() {
    *alive = false;
    // The game screen is going: its drag goes with it.
    RemoveWindow();
}

bool MoveItemsDialog::IsOpen() const {
    return window.GetGUI()->FindWindow(WindowId) != nullptr;
}

bool MoveItemsDialog::OpenWindow(int item, int stack, DragActions given) {
    KGUI& gui = *window.GetGUI();
    // Tested before anything is stored, so a refused call leaves the item, count and callbacks of
    // the running drag alone.
    if (gui.FindStayingWindow(WindowId))
        return false;
    itemId = item;
    count = stack;
    actions = std::move(given);
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(window.GetWidth() / 2 - Middle, window.GetHeight() / 2 - 130, Width, Height);
    dialog->SetTitle("Move Items");
    dialog->holdsBindings = true;
    gui.AddControl(dialog, true);
    // The hook keeps its own share of the flag, so the flag can still be read once this object is
    // gone.
    dialog->onAfterDraw = [this, lives = alive] {
        if (*lives)
            Draw();
    };
    auto* scrollbar = new GUIScrollbar;
    scrollbar->id = ScrollbarId;
    scrollbar->SetRect(dialog->x + 27, dialog->y + 41, 15, 83);
    scrollbar->SetStep(1);
    scrollbar->SetMax(stack);
    scrollbar->SetValue(stack);
    dialog->AddChild(scrollbar, true);
    // A box of no size: it collects the typed digits without taking room, and gets the focus below
    // so that typing works at once.
    GUITextbox* digits = AddDialogTextbox(*dialog, AmountId, 0, 0, 0, 0);
    AddCentredText(*dialog, window, ShiftHint, Middle, 142);
    AddCentredText(*dialog, window, CtrlHint, Middle, 158);
    AddDialogLine(*dialog, 7, 180, 256);
    AddDialogButton(*dialog, "Move", MoveId, 40, 188, 90, 25)->onClick = [this, lives = alive](int, int) {
        if (*lives)
            Move();
    };
    AddDialogButton(*dialog, "Cancel", CancelId, 140, 188, 90, 25)->onClick = [this, lives = alive](int, int) {
        if (*lives)
            Close();
    };
    gui.focus = digits;
    gui.defaultButtonId = MoveId;
    return true;
}

GUIScrollbar* MoveItemsDialog::FindScrollbar() const {
    return dynamic_cast<GUIScrollbar*>(window.GetGUI()->FindIn(WindowId, ScrollbarId));
}

GUITextbox* MoveItemsDialog::FindTypedDigits() const {
    return dynamic_cast<GUITextbox*>(window.GetGUI()->FindIn(WindowId, AmountId));
}

int MoveItemsDialog::GetAmount() const {
    GUIScrollbar* scrollbar = FindScrollbar();
    return scrollbar ? scrollbar->value : 0;
}

void MoveItemsDialog::ReadTypedDigits() {
    GUITextbox* digits = FindTypedDigits();
    GUIScrollbar* scrollbar = FindScrollbar();
    if (!digits || !scrollbar)
        return;
    std::string text = digits->GetText();
    // The unsigned difference stays right when the tick wraps around. Digits 500 ms old still
    // stand; at 501 ms they are cleared, while the scroll bar keeps its amount.
    if (!text.empty() && clock && clock() - lastKeyTime > TypingPauseMs) {
        digits->SetText("");
        return;
    }
    int typed = 0;
    // A text without a readable number, or one too large for an int, leaves typed at 0, which is
    // ignored. In a stack of 50, typing 7 sets 7; a following 5 makes 75, which does not fit, so 7
    // stays.
    std::from_chars(text.data(), text.data() + text.size(), typed);
    if (typed > 0 && typed <= scrollbar->GetMax())
        scrollbar->SetValue(typed);
}

void MoveItemsDialog::Draw() {
    // Read before anything is drawn, so the caption and picture already show the amount typed.
    ReadTypedDigits();
    KGUI& gui = *window.GetGUI();
    GUIControl* dialog = gui.FindWindow(WindowId);
    if (!dialog)
        return;
    KGraphics& graphics = *window.GetGraphics();
    const int x = dialog->x;
    const int y = dialog->y;
    DrawSunkenFrame(graphics, gui, x + 10, y + 30, 250, 104, 248, 102, SunkenFill);
    graphics.DrawBevelBox(x + 26, y + 40, 17, 85, gui.root->lightColor, gui.root->darkColor, DialogPanelFill);
    graphics.DrawBevelBox(x + 60, y + 105, 190, 20, gui.root->lightColor, gui.root->darkColor, DialogPanelFill);
    const int amount = GetAmount();
    std::string text = "Move " + std::to_string(amount) + " out of " + std::to_string(count);
    Color white = Color::FromValue(White);
    KFont* font = window.GetDefaultFont();
    graphics.DrawText(text, x + 155 - font->TextWidth(text) / 2, y + 107, &white, true, font);
    DrawSunkenFrame(graphics, gui, x + 60, y + 40, 190, 56, 188, 53, DialogPanelFill);
    int sprite = Thing::GetSpriteIndex(static_cast<uint32_t>(itemId), amount, nullptr);
    if (Texture* picture = window.GetSpriteStore()->GetTexture(static_cast<unsigned>(sprite)))
        graphics.DrawSprite(picture, x + 139, y + 51, 32, 32);
}

// The amount must be read and handed over before Close, which removes the scroll bar and drops the
// callbacks.
void MoveItemsDialog::Move() {
    int amount = GetAmount();
    if (amount > 0 && actions.move)
        actions.move(amount);
    Close();
}

void MoveItemsDialog::RemoveWindow() {
    KGUI& gui = *window.GetGUI();
    if (!gui.FindWindow(WindowId))
        return;
    gui.ReleaseDefaultButton(MoveId);
    CloseDialogToChat(gui, WindowId);
}

// Ends the drag even when the window is already gone. Clearing the callbacks keeps a second Close
// from ending the same drag twice.
void MoveItemsDialog::Close() {
    RemoveWindow();
    if (actions.endDrag)
        actions.endDrag();
    actions = {};
}
