// The side-window base: the dialog, its title bar and buttons, minimising and the frame's drawing.
#include "panels/SideWindow.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextCut.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/KGUI.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace {

// Room the title keeps clear of the title buttons, and what each absent button gives back.
constexpr int TitleRoomReserve = 109;
constexpr int RoomWithoutLoot = 38;
constexpr int RoomWithoutExtra = 16;
constexpr int RoomLostToCloseAndMinimize = 16;
constexpr const char* LootLabel = "Loot";

constexpr int TitleTop = 2;
constexpr int TitleBesideIcon = 26;
constexpr int IconLeft = 8;
constexpr int IconTop = 3;
constexpr int BottomEdgeInset = 2;
constexpr int BottomEdgeRise = 10;
constexpr int BottomEdgeHeight = 8;
constexpr uint32_t BottomEdgeFill = 0x23000000;
constexpr int ScrollbarTop = 19;
constexpr int ScrollbarWidth = 15;
constexpr int ScrollbarRoom = 30;

void SetButtonSprite(GUIButton* button, int sprite) {
    button->normalSprite = button->hoverSprite = button->pressedSprite = button->disabledSprite = sprite;
}

} // namespace

SideWindow::~SideWindow() {
    if (GUIDialog* inTree = GetDialog()) {
        if (closeButton)
            closeButton->onClick = nullptr;
        inTree->onAfterDraw = nullptr;
        gui->RemoveControl(inTree, true);
    }
    if (parkedDialog) {
        parkedDialog->onAfterDraw = nullptr;
        gui->DisposeControl(parkedDialog);
    }
    // Disposed through the GUI: a walk may still hold one that left the tree during it.
    for (GUIControl* spare : std::initializer_list<GUIControl*>{spareClose, spareMinimize, spareExtra, spareLoot,
                                                                spareScrollbar})
        if (spare)
            gui->DisposeControl(spare);
}

GUIDialog* SideWindow::GetDialog() const {
    // The dialog may have left the tree, or been deleted, without the window knowing: a deleted
    // one has cleared its cell, and a living one is in the tree when its parents lead to the root.
    GUIDialog* alive = liveDialog ? *liveDialog : nullptr;
    return alive && gui && alive->LiesUnder(*gui->root) ? alive : nullptr;
}

void SideWindow::SetDialog(GUIDialog* made) {
    dialog = made;
    liveDialog = std::make_shared<GUIDialog*>(made);
    // The cell, not the window, is cleared: the window may be gone when the GUI deletes the dialog.
    made->AddDestroyHandler([cell = liveDialog] { *cell = nullptr; });
}

GUIDialog* SideWindow::ShownDialog() const {
    GUIDialog* inTree = GetDialog();
    return inTree && !inTree->HasFlag(GUIControlFlag::Hidden) ? inTree : nullptr;
}

GUIDialog* SideWindow::DrawnDialog() const {
    GUIDialog* shown = ShownDialog();
    return shown && !minimized && shown->GetGraphics() ? shown : nullptr;
}

int SideWindow::GetRestoredHeight() const {
    if (minimized)
        return savedHeight;
    const GUIDialog* inTree = GetDialog();
    return inTree ? inTree->requestedHeight : savedHeight;
}

void SideWindow::Create(KGUI& owner, const std::string& title, int width, int height, int x, int y,
                        bool atRightEdge) {
    if (GUIDialog* old = GetDialog())
        gui->RemoveControl(old, true);
    gui = &owner;
    bool reopened = parkedDialog != nullptr;
    if (reopened) {
        // Its cell still holds it: a parked dialog is never deleted without the window.
        dialog = std::exchange(parkedDialog, nullptr);
        ResetParkedDialog();
    } else {
        SetDialog(new GUIDialog);
    }
    dialog->id = windowId;
    dialog->ownerDrawsTitle = true;
    width = std::clamp(width, MinWidth, MaxWidth);
    int parkedY = windowId * ParkingStep + ParkingTop;
    dialog->SetRect(0, parkedY, width, height);
    dialog->SetSizeLimits(static_cast<float>(MinWidth), static_cast<float>(MaxWidth),
                          static_cast<float>(height), static_cast<float>(height));
    dialog->AddFlags(GUIControlFlag::ResizableWidth | GUIControlFlag::ResizableHeight);
    // A parked dialog left the tree with the root's colours on all its controls (none is coloured
    // on its own): unless the root's changed meanwhile, they are not handed down again.
    if (reopened)
        owner.ReturnControl(dialog, true, &spareNodes);
    else
        owner.AddControl(dialog, true);
    SetTitle(title);
    dialog->onAfterDraw = [this] { Render(); };
    savedHeight = lastHeight = height;
    lastWidth = MinWidth;
    Relayout();
    const KWindow* screen = owner.GetWindow();
    if (atRightEdge && screen)
        dialog->SetPosition(screen->GetWidth() - MinWidth, parkedY);
    if (x >= 0 && y >= 0)
        dialog->SetPosition(x, y);
    if (reopened)
        InternalReopen();
    else
        InternalInitialize();
}

void SideWindow::ResetParkedDialog() {
    // Whatever the pointer was doing with it when it was parked is over.
    dialog->ClearFlags(dialog->GetFlags());
    dialog->dragging = false;
    dialog->resizeEdges = 0;
    dialog->cursorChanged = false;
    dialog->dragArea.reset();
    dialog->ClearHighlights();
}

bool SideWindow::Park() {
    GUIDialog* inTree = GetDialog();
    if (!inTree)
        return false;
    if (minimized) {
        SetMinimized(false);
        minimized = false;
    }
    // Each place has a button or a kept one, never both: an add takes the kept one first.
    for (auto [button, spare] : {std::pair{&closeButton, &spareClose}, std::pair{&minimizeButton, &spareMinimize},
                                 std::pair{&extraButton, &spareExtra}, std::pair{&lootButton, &spareLoot}}) {
        if (*button) {
            inTree->SetAside(*button, spareNodes);
            *spare = *button;
        }
        *button = nullptr;
    }
    if (scrollbar) {
        inTree->SetAside(scrollbar, spareNodes);
        spareScrollbar = scrollbar;
    }
    scrollbar = nullptr;
    icon = 0;
    gui->SetControlAside(inTree, spareNodes);
    parkedDialog = inTree;
    dialog = nullptr;
    return true;
}

GUIButton* SideWindow::AddTitleButton(GUIButton*& spare, int offset, int width) {
    GUIButton* button = std::exchange(spare, nullptr);
    if (button) {
        // What the pointer and the last owner left on it goes; the caller sets the rest again.
        button->ClearFlags(button->GetFlags());
        button->pressed = false;
        button->hovered = false;
        button->highlighted = false;
        button->lastMouseX = 0;
        button->lastMouseY = 0;
        button->onClick = nullptr;
    } else {
        button = new GUIButton;
    }
    PlaceTitleButton(button, offset, width);
    AddToDialog(button);
    return button;
}

void SideWindow::AddToDialog(GUIControl* control) {
    dialog->AddChild(control, true, spareNodes);
}

GUIScrollbar* SideWindow::TakeScrollbar() {
    GUIScrollbar* bar = std::exchange(spareScrollbar, nullptr);
    if (!bar)
        return new GUIScrollbar;
    bar->Renew();
    return bar;
}

void SideWindow::PlaceTitleButton(GUIButton* button, int offset, int width) const {
    if (button)
        button->SetRect(dialog->x + dialog->requestedWidth - offset, dialog->y + TitleButtonTop, width,
                        TitleButtonSize);
}

GUIButton* SideWindow::AddCloseButton() {
    if (!dialog || closeButton)
        return closeButton;
    closeButton = AddTitleButton(spareClose, CloseButtonOffset, TitleButtonSize);
    SetButtonSprite(closeButton, CloseSprite);
    return closeButton;
}

GUIButton* SideWindow::AddMinimizeButton() {
    if (!dialog || minimizeButton)
        return minimizeButton;
    minimizeOffset = closeButton ? MinimizeOffsetBesideClose : MinimizeOffsetAlone;
    minimizeButton = AddTitleButton(spareMinimize, minimizeOffset, TitleButtonSize);
    SetButtonSprite(minimizeButton, minimized ? RestoreSprite : MinimizeSprite);
    minimizeButton->onClick = [this](int, int) { ToggleMinimized(); };
    return minimizeButton;
}

GUIButton* SideWindow::AddExtraButton() {
    if (!dialog || extraButton)
        return extraButton;
    extraButton = AddTitleButton(spareExtra, ExtraButtonOffset, TitleButtonSize);
    SetButtonSprite(extraButton, ExtraSprite);
    SetTitle(fullTitle);
    return extraButton;
}

GUIButton* SideWindow::AddLootButton(bool highlight) {
    if (!dialog || lootButton)
        return lootButton;
    lootButton = AddTitleButton(spareLoot, LootButtonOffset, LootButtonWidth);
    lootButton->SetText(LootLabel);
    lootButton->highlighted = highlight;
    SetTitle(fullTitle);
    return lootButton;
}

void SideWindow::RemoveTitleButton(GUIButton*& button) {
    if (!button)
        return;
    if (GetDialog())
        dialog->RemoveChild(button, true);
    button = nullptr;
    SetTitle(fullTitle);
}

void SideWindow::RemoveLootButton() {
    RemoveTitleButton(lootButton);
}

void SideWindow::RemoveExtraButton() {
    RemoveTitleButton(extraButton);
}

void SideWindow::SetTitle(const std::string& title) {
    // Called again and again with the title it has (every button added or removed, every
    // relayout): the title is measured only in a room it was not lately measured in, or once the
    // title or the font changed, and the dialog's copy is renewed only when the shown title changed.
    if (&title != &fullTitle && title != fullTitle) {
        fullTitle = title;
        titleCutCount = 0;
    }
    if (!dialog)
        return;
    int room = dialog->requestedWidth - TitleRoomReserve;
    if (!lootButton)
        room += RoomWithoutLoot;
    if (!extraButton)
        room += RoomWithoutExtra;
    if (closeButton && minimizeButton)
        room -= RoomLostToCloseAndMinimize;
    const KWindow* screen = gui ? gui->GetWindow() : nullptr;
    const KFont* font = screen ? screen->GetDefaultFont() : nullptr;
    if (font != measuredFont) {
        titleCutCount = 0;
        measuredFont = font;
    }
    auto cutsEnd = titleCuts.begin() + static_cast<std::ptrdiff_t>(titleCutCount);
    auto cut =
        std::find_if(titleCuts.begin(), cutsEnd, [room](const TitleCut& kept) { return kept.room == room; });
    if (cut == cutsEnd) {
        if (titleCutCount < MaxTitleCuts) {
            ++titleCutCount;
        } else {
            cut = titleCuts.begin() + static_cast<std::ptrdiff_t>(oldestTitleCut);
            oldestTitleCut = (oldestTitleCut + 1) % MaxTitleCuts;
        }
        cut->room = room;
        // One pass over the title, however long a text the server sent into it.
        cut->shown = CutText(font, fullTitle, room, 0, Ellipsis::Appended);
    }
    if (shownTitle != cut->shown)
        shownTitle = cut->shown;
    if (dialog->title != shownTitle)
        dialog->SetTitle(shownTitle);
}

void SideWindow::ToggleMinimized() {
    GUIDialog* inTree = GetDialog();
    if (!inTree)
        return;
    if (!minimized) {
        if (minimizeButton)
            SetButtonSprite(minimizeButton, RestoreSprite);
        SetMinimized(true);
        minimized = true;
        savedHeight = inTree->requestedHeight;
        wasResizableInHeight = inTree->HasFlag(GUIControlFlag::ResizableHeight);
        inTree->ClearFlags(GUIControlFlag::ResizableHeight);
        inTree->SetHeight(MinimizedHeight);
        if (scrollbar)
            scrollbar->AddFlags(GUIControlFlag::Hidden);
    } else {
        if (minimizeButton)
            SetButtonSprite(minimizeButton, MinimizeSprite);
        SetMinimized(false);
        minimized = false;
        inTree->SetHeight(savedHeight);
        if (scrollbar)
            scrollbar->ClearFlags(GUIControlFlag::Hidden);
        if (wasResizableInHeight)
            inTree->AddFlags(GUIControlFlag::ResizableHeight);
    }
}

void SideWindow::SetFixedHeight(int height) {
    GUIDialog* inTree = GetDialog();
    if (!inTree)
        return;
    inTree->SetSizeLimits(static_cast<float>(MinWidth), static_cast<float>(MaxWidth), static_cast<float>(height),
                          static_cast<float>(height));
    if (minimized)
        savedHeight = height;
    else
        inTree->SetHeight(height);
}

void SideWindow::ApplyMinimized(bool value) {
    if (value && !minimized)
        ToggleMinimized();
}

void SideWindow::HandleRightClick(int x, int y) {
    if (GUIDialog* shown = ShownDialog(); shown && shown->ContainsWithEdges(x, y) && IsTopmostAt(x, y))
        OnRightClick(x, y);
}

bool SideWindow::IsTopmostAt(int x, int y) const {
    const GUIControl* top = gui ? gui->WindowAt(static_cast<float>(x), static_cast<float>(y)) : nullptr;
    return top == nullptr || top == ShownDialog();
}

void SideWindow::LayoutTitleButtons() {
    if (!GetDialog())
        return;
    PlaceTitleButton(closeButton, CloseButtonOffset, TitleButtonSize);
    PlaceTitleButton(minimizeButton, minimizeOffset, TitleButtonSize);
    PlaceTitleButton(extraButton, ExtraButtonOffset, TitleButtonSize);
    PlaceTitleButton(lootButton, LootButtonOffset, LootButtonWidth);
    if (scrollbar)
        scrollbar->SetRect(dialog->x + dialog->requestedWidth - CloseButtonOffset, dialog->y + ScrollbarTop,
                           ScrollbarWidth, dialog->requestedHeight - ScrollbarRoom);
}

void SideWindow::Render() {
    if (dialog->requestedWidth != lastWidth || dialog->requestedHeight != lastHeight) {
        lastWidth = dialog->requestedWidth;
        lastHeight = dialog->requestedHeight;
        Relayout();
    }
    UpdateScroll();
    KGraphics* graphics = dialog->GetGraphics();
    if (!graphics)
        return;
    const KWindow* screen = gui->GetWindow();
    int x = dialog->x;
    int y = dialog->y;
    int titleX =
        icon > 0 ? TitleBesideIcon : dialog->requestedWidth / 2 - DefaultTextWidth(screen, shownTitle) / 2;
    Color titleColour = Color::FromValue(TitleColour);
    graphics->DrawText(shownTitle, x + titleX, y + TitleTop, &titleColour, true, nullptr);
    if (icon > 0 && dialog->window)
        graphics->DrawSprite(dialog->window->GetSpriteStore()->GetTexture(static_cast<unsigned>(icon)),
                             x + IconLeft, y + IconTop, IconSize, IconSize);
    if (minimized)
        return;
    int bottom = y + dialog->requestedHeight - BottomEdgeRise;
    int edgeWidth = dialog->requestedWidth - 2 * BottomEdgeInset;
    graphics->FillRect(BottomEdgeFill, x + BottomEdgeInset, bottom, edgeWidth, BottomEdgeHeight);
    graphics->FillRect(dialog->lightColor, x + BottomEdgeInset, bottom - 2, edgeWidth, 1);
    graphics->FillRect(dialog->darkColor, x + BottomEdgeInset, bottom - 1, edgeWidth, 1);
    InternalRender();
}
