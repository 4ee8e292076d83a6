/*
 * Holds both sides of a trade with a partner and shows them as two scrolling areas of item slots.
 * Entries own their items, while the slots are children of the dialog and only point at them, so
 * DropSlots empties a slot in the live window before its item is freed. Draw places the slots by
 * the scroll bars' values, and the player's presses go out through Send. The built record is
 * shared with the dialog's destroy handler, which lets a late deletion be told from that of the
 * current window. End finishes a trade, and Restart readies the same object for another.
 */
#include "dialogs/items_economy/TradeWindow.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t TextColour = 0xffc8c8c8;
constexpr uint32_t LockedFill = 0x1e009600;
constexpr uint32_t HoverFrame = 0xffffffff;
constexpr int AreaWidth = 360;
constexpr int AreaHeight = 90;
constexpr const char* DropHint = "Drag and drop to add items here.";
constexpr const char* RemoveHint = "Right click on them to remove.";

constexpr int ScrollbarTop = 51;
constexpr int PartnerScrollbarTop = 161;

int RowsOf(size_t entries) {
    // Rounds up, so that one entry past a full row counts as a further row, while no entries give
    // 0 rows.
    return static_cast<int>((entries + TradeWindow::SlotsPerRow - 1) / TradeWindow::SlotsPerRow);
}

// A row scrolled out keeps its place just above or below the rows in view, sharing their edge
// and showing at most a sliver of its frame, so its slots take no press.
bool InView(const ItemSlot& slot, int areaTop) {
    const int firstTop = areaTop + TradeWindow::SlotInset;
    return slot.y >= firstTop && slot.y < firstTop + TradeWindow::RowsInView * TradeWindow::SlotSize;
}

// A scroll bar of the window as a new one is: at the top of an empty list.
void RenewScrollbar(GUIScrollbar& scrollbar, const GUIControl& dialog, int id, int top) {
    // Serves new bars as well as bars kept by Restart, so the id, place and range are set again
    // after Renew in both cases.
    scrollbar.Renew();
    scrollbar.id = id;
    scrollbar.SetRect(dialog.x + 364, dialog.y + top, 15, 88);
    scrollbar.SetStep(1);
    scrollbar.SetMax(0);
}

} // namespace

TradeWindow::TradeWindow(KWindow& window, std::string partner, Requests requests)
    : window(window), partner(std::move(partner)), requests(std::move(requests)) {}

TradeWindow::~TradeWindow() {
    End();
}

void TradeWindow::End() {
    // The work is done once: when the trade has already ended, the destructor's call returns here.
    if (!*alive)
        return;
    *alive = false;
    // Slots are dropped before the window is closed, because the dialog can outlast this call and
    // must not be left pointing at freed items.
    DropSlots(ownEntries);
    DropSlots(partnerEntries);
    KGUI& gui = *window.GetGUI();
    if (gui.FindWindow(WindowId))
        CloseDialogToChat(gui, WindowId);
}

void TradeWindow::OpenWindow() {
    KGUI& gui = *window.GetGUI();
    // The trade this one replaces queued its window's removal as it ended.
    if (gui.FindStayingWindow(WindowId))
        return;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - Height / 2, Width, Height);
    dialog->SetTitle("Trade");
    gui.AddControl(dialog, true);
    *built = {};
    // The record was emptied just before, so no control of an earlier window is left in it. This
    // pointer is also what the destroy handler compares to see whether the record still describes
    // its own window.
    built->dialog = dialog;
    // Closed some other way, the window took the slots with it. A window built while this one's
    // deletion waited keeps its controls and slots.
    dialog->AddDestroyHandler([this, held = built, lives = alive, dialog] {
        if (held->dialog != dialog)
            return;
        *held = {};
        // The record is shared and can be written even after this object is gone. The entries
        // belong to the object, so they are touched only past this check.
        if (!*lives)
            return;
        for (std::vector<TradeEntry>* entries : {&ownEntries, &partnerEntries})
            for (TradeEntry& entry : *entries)
                entry.slot = nullptr;
    });
    dialog->onAfterDraw = [this, lives = alive] {
        if (*lives)
            Draw();
    };
    for (auto [id, top] :
         {std::pair{OwnScrollbarId, ScrollbarTop}, std::pair{PartnerScrollbarId, PartnerScrollbarTop}}) {
        auto* scrollbar = new GUIScrollbar;
        RenewScrollbar(*scrollbar, *dialog, id, top);
        dialog->AddChild(scrollbar, true);
        (id == OwnScrollbarId ? built->ownScrollbar : built->partnerScrollbar) = scrollbar;
    }
    AddDialogLine(*dialog, 7, 271, 386);
    built->accept = AddDialogButton(*dialog, "Lock", AcceptId, 92, 281, 95, 25);
    built->accept->onClick = [this, lives = alive](int, int) {
        if (*lives)
            PressAccept();
    };
    built->cancel = AddDialogButton(*dialog, "Cancel", CancelId, 213, 281, 95, 25);
    built->cancel->onClick = [this, lives = alive](int, int) {
        // Cancel closes nothing here: it only sends the action, and the window stays until End is
        // called.
        if (*lives)
            Send(CancelTrade, -1);
    };
}

GUIDialog* TradeWindow::Dialog() const {
    // Out of the tree, it is going.
    return window.GetGUI()->IsWindow(built->dialog) ? built->dialog : nullptr;
}

GUIScrollbar* TradeWindow::Scrollbar(int id) const {
    // Once the window has left the tree, the recorded bars are no longer handed out.
    if (!Dialog())
        return nullptr;
    return id == OwnScrollbarId ? built->ownScrollbar : built->partnerScrollbar;
}

// Begins another trade in the same object and keeps a window that is still in the tree. The
// entries, the locks and the drag point are cleared even without one, so that OpenWindow can
// follow. The hooks of a kept window share the alive flag, so raising it makes them work again.
void TradeWindow::Restart(std::string newPartner) {
    DropSlots(ownEntries);
    DropSlots(partnerEntries);
    partner = std::move(newPartner);
    ownLocked = false;
    partnerLocked = false;
    thirdFlag = false;
    dragHover = {};
    *alive = true;
    KGUI& gui = *window.GetGUI();
    GUIDialog* dialog = Dialog();
    if (!dialog)
        return;
    // As the old trade's window went and a new one came: the chat line has the keyboard (given
    // when the old trade ended, if it has), and the window is on top and centred, not held by
    // the pointer.
    if (!gui.IsRemovalQueued(WindowId))
        FocusChatLine(gui);
    RaiseCentred(window, *dialog, Width, Height);
    dialog->ForgetInput();
    // SetAcceptState may have left the button as a disabled "Accept", while a new trade starts
    // with locking.
    built->accept->SetText("Lock");
    built->accept->ClearFlags(GUIControlFlag::Disabled);
    RenewScrollbar(*built->ownScrollbar, *dialog, OwnScrollbarId, ScrollbarTop);
    RenewScrollbar(*built->partnerScrollbar, *dialog, PartnerScrollbarId, PartnerScrollbarTop);
}

// Actions that concern no single offer, such as locking, pass -1 as the position.
void TradeWindow::Send(int action, int position) {
    if (requests.action)
        requests.action(action, position);
}

// One button serves two steps: it locks the offer first and accepts the trade after that. The lock
// is not assumed here; ownLocked changes only through SetAcceptState, so another press before that
// sends LockOffer again.
void TradeWindow::PressAccept() {
    Send(ownLocked ? AcceptTrade : LockOffer, -1);
}

void TradeWindow::SetAcceptState(bool own, bool partnerSide, bool third) {
    // Stored before the early returns, because Draw and PressAccept need the flags even when the
    // button is left alone.
    ownLocked = own;
    partnerLocked = partnerSide;
    thirdFlag = third;
    if (!own)
        return;
    if (!Dialog())
        return;
    GUIButton* button = built->accept;
    button->SetText("Accept");
    // "Accept" can be pressed only with the partner's side locked and the third flag off; either
    // one failing disables it.
    button->SetFlag(GUIControlFlag::Disabled, third || !partnerSide);
}

// The slot lets go of its item before the entry that owns the item is cleared, and then leaves the
// dialog. Without a dialog in the tree the slots are not touched, as they may have gone with it.
void TradeWindow::DropSlots(std::vector<TradeEntry>& entries) {
    GUIControl* dialog = Dialog();
    for (TradeEntry& entry : entries) {
        if (entry.slot && dialog) {
            entry.slot->SetItem(nullptr);
            dialog->RemoveChild(entry.slot, true);
        }
        entry.slot = nullptr;
    }
    entries.clear();
}

void TradeWindow::ClearItems() {
    DropSlots(ownEntries);
    DropSlots(partnerEntries);
    // AddItem updates the ranges only as rows are added, so emptying the lists has to bring them
    // back to 0 here.
    UpdateScrollbars();
}

// Returns the new item so that the caller can set more on it, or null when that side is full. The
// pointer survives growth of the vector, because the entry holds the item by unique_ptr, and ends
// when the entries are dropped. UpdateItemSlot shows later changes.
Thing* TradeWindow::AddItem(uint32_t itemId, bool own, int group) {
    std::vector<TradeEntry>& entries = own ? ownEntries : partnerEntries;
    if (entries.size() >= MaxItems)
        return nullptr;
    TradeEntry entry;
    entry.item = std::make_unique<Thing>();
    entry.item->SetId(itemId);
    entry.group = group;
    if (GUIControl* dialog = Dialog()) {
        // PlaceSlots positions the slot at the next draw, so the coordinates given here do not
        // matter.
        entry.slot = new ItemSlot(0, 0);
        entry.slot->SetSize(SlotSize, SlotSize);
        entry.slot->SetItem(entry.item.get());
        dialog->AddChild(entry.slot, true);
    }
    entries.push_back(std::move(entry));
    // The range follows the rows, which only an entry opening a row past the first adds to.
    if (entries.size() > SlotsPerRow && entries.size() % SlotsPerRow == 1)
        UpdateScrollbars();
    return entries.back().item.get();
}

// Gives the slot its item again after the caller has changed it. Only the last entry is refreshed,
// so this has to be called before another item is added to the same side.
void TradeWindow::UpdateItemSlot(bool own) {
    std::vector<TradeEntry>& entries = own ? ownEntries : partnerEntries;
    if (!entries.empty() && entries.back().slot)
        entries.back().slot->SetItem(entries.back().item.get());
}

void TradeWindow::UpdateScrollbars() {
    // The range ends at the row that can be scrolled to the top last: none or one row gives 0,
    // three rows give 2.
    for (auto [id, entries] : {std::pair{OwnScrollbarId, &ownEntries}, std::pair{PartnerScrollbarId, &partnerEntries}})
        if (GUIScrollbar* scrollbar = Scrollbar(id))
            scrollbar->SetMax(std::max(RowsOf(entries->size()) - 1, 0));
}

// Tests the player's own area, edges included. It is false without a window, so after a hit
// Dialog() can be used without another check.
bool TradeWindow::HitTest(int x, int y) const {
    const GUIControl* dialog = Dialog();
    return dialog && x >= dialog->x + OwnAreaLeft && x <= dialog->x + OwnAreaRight && y >= dialog->y + OwnAreaTop &&
           y <= dialog->y + OwnAreaBottom;
}

// Gives -1 outside the own area, NoEntry inside it but on no slot in view, and otherwise a
// position from 0. Unless countEach is set, neighbours with the same group count as one offer,
// while group 0 joins nothing: groups 0, 5, 5, 0 have the positions 0, 1, 1, 2, and with countEach
// 0, 1, 2, 3.
int TradeWindow::ItemIndexAt(int x, int y, bool countEach) const {
    if (!HitTest(x, y))
        return -1;
    const int areaTop = Dialog()->y + OwnAreaTop;
    int position = -1;
    for (size_t i = 0; i < ownEntries.size(); ++i) {
        bool sameOffer = !countEach && i > 0 && ownEntries[i].group != 0 && ownEntries[i].group == ownEntries[i - 1].group;
        if (!sameOffer)
            ++position;
        const ItemSlot* slot = ownEntries[i].slot;
        // Neighbouring slots share their edges, and a point on one goes to the earlier entry, as
        // the loop returns at the first match.
        if (slot && InView(*slot, areaTop) && x >= slot->x && x <= slot->x + SlotSize && y >= slot->y &&
            y <= slot->y + SlotSize)
            return position;
    }
    return NoEntry;
}

void TradeWindow::OnRightClick(int x, int y) {
    // A window over the own area, such as "Move Items", hides the offer under the point.
    if (!window.GetGUI()->IsWindowOnTopAt(Dialog(), x, y))
        return;
    int position = ItemIndexAt(x, y, false);
    // The position counts offers and not slots, so a click on any piece of a group removes the
    // group's offer.
    if (position >= 0)
        Send(RemoveOwnOffer, position);
}

// Only remembers the point; Draw tests it against the own area and picks the frame colour from
// that.
void TradeWindow::SetDragHover(int x, int y, bool dragging) {
    dragHover = {x, y, dragging};
}

// Every slot is placed by its row from the first in view and clipped to the area.
void TradeWindow::PlaceSlots(std::vector<TradeEntry>& entries, int areaTop, int scrollbarId) {
    GUIControl* dialog = Dialog();
    if (!dialog)
        return;
    const GUIScrollbar* scrollbar = Scrollbar(scrollbarId);
    const int firstRow = scrollbar ? scrollbar->value : 0;
    const int ax = dialog->x + OwnAreaLeft;
    const int ay = dialog->y + areaTop;
    for (size_t i = 0; i < entries.size(); ++i) {
        ItemSlot* slot = entries[i].slot;
        if (!slot)
            continue;
        // With the bar at 1, the entries of the first row get row -1 and land one SlotSize above
        // the first place in view.
        const int row = static_cast<int>(i) / SlotsPerRow - firstRow;
        slot->SetPosition(ax + SlotInset + static_cast<int>(i) % SlotsPerRow * SlotSize, ay + SlotInset + row * SlotSize);
        // The clip stays inside the area's frame, so that slots scrolled out do not paint over its
        // border or the texts beyond it.
        slot->SetClipRect(static_cast<float>(ax + 1), static_cast<float>(ay + 1), static_cast<float>(ax + 358),
                          static_cast<float>(ay + 88));
    }
}

void TradeWindow::Draw() {
    KGUI& gui = *window.GetGUI();
    GUIControl* dialog = Dialog();
    if (!dialog)
        return;
    KGraphics& graphics = *window.GetGraphics();
    KFont* font = window.GetDefaultFont();
    const uint32_t light = gui.root->lightColor;
    const uint32_t dark = gui.root->darkColor;
    const int x = dialog->x;
    const int y = dialog->y;
    Color text = Color::FromValue(TextColour);
    DrawDialogPanel(window, *dialog, 10, 30, 85);
    graphics.DrawText("You", x + 23, y + 34, &text, true, font);
    bool hovered = dragHover.dragging && HitTest(dragHover.x, dragHover.y);
    graphics.DrawBevelBox(x + OwnAreaLeft, y + OwnAreaTop, AreaWidth, AreaHeight, hovered ? HoverFrame : light,
                          hovered ? HoverFrame : dark, ownLocked ? LockedFill : DialogPanelFill);
    // Placed from the dialog's position and the bar's value at each draw, so moving the window or
    // scrolling needs no update of its own.
    PlaceSlots(ownEntries, OwnAreaTop, OwnScrollbarId);
    if (ownEntries.empty()) {
        // Each hint is centred by its own width: one of 200 pixels starts 100 left of the middle,
        // which is 80 from the area's left edge.
        const int middle = x + OwnAreaLeft + AreaWidth / 2;
        graphics.DrawText(DropHint, middle - font->TextWidth(DropHint) / 2, y + OwnAreaTop + 20, &text, true, font);
        graphics.DrawText(RemoveHint, middle - font->TextWidth(RemoveHint) / 2, y + OwnAreaTop + 35, &text, true,
                          font);
    }
    graphics.DrawText(partner, x + 23, y + 144, &text, true, font);
    // The partner's frame has no hover colour, since HitTest covers only the player's own area.
    graphics.DrawBevelBox(x + OwnAreaLeft, y + PartnerAreaTop, AreaWidth, AreaHeight, light, dark,
                          partnerLocked ? LockedFill : DialogPanelFill);
    PlaceSlots(partnerEntries, PartnerAreaTop, PartnerScrollbarId);
}
