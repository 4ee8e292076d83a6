#include "dialogs/items_economy/DungeonWindow.h"

#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIProgressBar.h"
#include "panels/DialogControls.h"
#include "panels/GUITextFrame.h"
#include "panels/ItemSlot.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int Inset = 10;
constexpr int FrameHeight = 80;
constexpr int FrameGap = 20;
constexpr int FirstFrameTop = 30;
constexpr int FeeFrameTop = FirstFrameTop + FrameHeight + FrameGap;
constexpr int DifficultySize = 48;
// The difficulty row lies in the window at (30, 58): inside its frame, 20 px in from either side
// and just under the frame's title band, so that the 48 px buttons end 4 px above the frame's
// bottom edge.
constexpr int RowLeft = 30;
constexpr int RowTop = 58;
constexpr int RowWidth = DungeonWindow::Width - 2 * Inset - 40;
// The fee row lies at its frame's corner, (frame width - 50) wide, padded 30 on the left and 20 at
// the top; a spacer takes what the slots leave, so they keep to the row's right end.
constexpr int FeeRowWidth = DungeonWindow::Width - 2 * Inset - 50;
constexpr int FeeRowLeftPadding = 30;
constexpr int FeeRowTopPadding = 20;
constexpr int FeeSpacing = 10;
constexpr int BarHeight = 24;
constexpr int ButtonHeight = 25;
constexpr int CloseWidth = 120;

struct Difficulty {
    int icon;
    int unlockAt;
    const char* name;
    const char* details;
};

constexpr Difficulty Table[DungeonWindow::Difficulties] = {
    {1104, 0, "Normal Difficulty ", ""},
    {6611, DungeonWindow::HardUnlock, "Hard Difficulty ",
     "\n25 completions to unlock\n+35% monsters\n+35% monster buff\n200% experience\n+1 completions"},
    {13534, DungeonWindow::HardcoreUnlock, "Hardcore Difficulty ",
     "\n50 completions to unlock\n+75% monsters\n+75% monster buff\n300% experience\n+2 completions"},
};

GUITextFrame* AddFrame(GUIControl& window, const std::string& title, int top) {
    auto* frame = new GUITextFrame;
    frame->SetText(title);
    frame->SetRect(Inset, top, DungeonWindow::Width - 2 * Inset, FrameHeight);
    window.AddChild(frame, true);
    return frame;
}

} // namespace

DungeonWindow::DungeonWindow(Requests requests) : requests(std::move(requests)) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Dungeon Entry");
    int top = FirstFrameTop;
    AddFrame(*this, "Difficulty", top);
    top += FrameHeight + FrameGap;
    AddFrame(*this, "Entrance Fee", top);
    for (size_t index = 0; index < feeSlots.size(); ++index) {
        feeThings[index] = std::make_unique<Thing>();
        auto* slot = new ItemSlot(0, 0);
        slot->id = FirstFeeId + static_cast<int>(index);
        slot->SetSize(ItemSlot::DefaultSize, ItemSlot::DefaultSize);
        slot->SetHighlighted(true);
        slot->SetItem(feeThings[index].get());
        slot->SetFlag(GUIControlFlag::Hidden, true);
        AddChild(slot, true);
        feeSlots[index] = slot;
    }
    top += FrameHeight + FrameGap;
    progressBar = new GUIProgressBar;
    progressBar->id = ProgressId;
    progressBar->SetRect(Inset, top, Width - 2 * Inset, BarHeight);
    AddChild(progressBar, true);
    int buttonsTop = Height - Inset - ButtonHeight;
    int buttonsWidth = Width - 2 * Inset - 10;
    // "Enter Dungeon" takes the room "Close" leaves; its right margin lies past it, as a growing
    // child's margin does in a row.
    int enterWidth = buttonsWidth - CloseWidth;
    AddDialogButton(*this, "Enter Dungeon", EnterId, Inset, buttonsTop, enterWidth, ButtonHeight)
        ->onClick = [this](int, int) {
        if (this->requests.select)
            this->requests.select(selected);
    };
    AddDialogButton(*this, "Close", CloseId, Inset + enterWidth + 10, buttonsTop, CloseWidth, ButtonHeight)
        ->onClick = [this](int, int) { CloseDialogToChat(*window->GetGUI(), WindowId); };
}

// The fee slots never free their things: they let go first.
DungeonWindow::~DungeonWindow() {
    for (ItemSlot* slot : feeSlots)
        slot->SetItem(nullptr);
}

void DungeonWindow::Update(const DungeonEntry& shown) {
    // The same dungeon again leaves the window as it is: only this window sets what Refresh sets,
    // and its controls move with it.
    if (refreshed && shown == entry && RewardItemName(shown) == shownItemName)
        return;
    // "Enter Dungeon" held on the old entry must not answer this one's offer on release.
    if (shown != entry)
        ForgetInput();
    entry = shown;
    CreateDifficulties();
    // A choice the entry no longer offers, or has locked again, is none: back to Normal, as a new
    // window starts.
    if (selected >= static_cast<int>(difficultyButtons.size()) || Completions(0) < Table[selected].unlockAt)
        selected = 0;
    Refresh();
}

void DungeonWindow::SelectDifficulty(int index) {
    if (index < 0 || index >= static_cast<int>(difficultyButtons.size()))
        return;
    selected = index;
    Refresh();
}

void DungeonWindow::CreateDifficulties() {
    int offered = std::clamp(entry.value, 0, Difficulties);
    // The same row of buttons again: Refresh sets all that tells them apart.
    if (static_cast<int>(difficultyButtons.size()) == offered)
        return;
    for (GUIButton* button : difficultyButtons)
        RemoveChild(button, true);
    difficultyButtons.clear();
    // The buttons spread over the row: the first at its left end, the last at its right.
    int step = offered > 1 ? (RowWidth - DifficultySize) / (offered - 1) : 0;
    for (int index = 0; index < offered; ++index) {
        auto* button = new GUIButton;
        button->id = FirstDifficultyId + index;
        button->SetIcon(Table[index].icon);
        button->SetRect(x + RowLeft + step * index, y + RowTop, DifficultySize, DifficultySize);
        button->onClick = [this, index](int, int) { SelectDifficulty(index); };
        AddChild(button, true);
        difficultyButtons.push_back(button);
    }
}

void DungeonWindow::Refresh() {
    refreshed = true;
    SetTitle("Dungeon " + entry.name);
    RefreshProgress();
    RefreshFees();
    for (int index = 0; index < static_cast<int>(difficultyButtons.size()); ++index) {
        GUIButton* button = difficultyButtons[static_cast<size_t>(index)];
        button->SetFlag(GUIControlFlag::Disabled, Completions(0) < Table[index].unlockAt);
        button->SetToggled(index == selected);
        std::string tooltip(Table[index].name);
        tooltip.append("(")
            .append(std::to_string(Completions(index)))
            .append(")")
            .append(Table[index].details);
        button->SetTooltipText(tooltip);
    }
    progressBar->SetRightText(std::to_string(selected + 1).insert(0, 1, '+'));
}

void DungeonWindow::RefreshProgress() {
    int64_t missing = 0;
    int64_t total = 0;
    bool anyTarget = false;
    for (int index = 0; index < Difficulties; ++index) {
        missing += std::max<int64_t>(0, int64_t{Target(index)} - Completions(index));
        total += Target(index);
        anyTarget = anyTarget || Target(index) >= 1;
    }
    if (!anyTarget) {
        progressBar->percent = 100;
        progressBar->SetText(std::to_string(Completions(0)) + " completions");
        progressBar->SetTooltipText("");
        return;
    }
    // Targets come as unsigned numbers read as signed: a sum of 0 or less shows no progress.
    progressBar->percent =
        total > 0 ? static_cast<int>(std::clamp<int64_t>((total - missing) * 100 / total, 0, 100)) : 0;
    std::string remaining;
    int offered = std::clamp(entry.value, 0, Difficulties);
    for (int index = 0; index < offered; ++index) {
        if (Target(index) < 1)
            continue;
        if (!remaining.empty())
            remaining += "/";
        remaining += std::to_string(int64_t{Target(index)} - Completions(index));
    }
    progressBar->SetText(remaining + " dungeon" + (missing == 1 ? "" : "s") + " to next reward");
    shownItemName = RewardItemName(entry);
    progressBar->SetTooltipText(GetNextRewardText(entry.reward, shownItemName));
}

std::string DungeonWindow::RewardItemName(const DungeonEntry& dungeon) {
    return dungeon.reward.item >= 1
               ? ItemTypes::GetInstance().GetName(static_cast<unsigned>(dungeon.reward.item))
               : "";
}

void DungeonWindow::RefreshFees() {
    size_t shown = 0;
    for (const DungeonTriple& fee : entry.triples) {
        if (fee.a < 1 || (fee.c != 0 && fee.c != selected) || shown >= feeSlots.size())
            continue;
        feeThings[shown]->SetId(static_cast<uint32_t>(fee.a));
        feeThings[shown]->SetCount(fee.b);
        feeSlots[shown]->SetItem(feeThings[shown].get());
        ++shown;
    }
    // Shown slots keep to the right end of the fee row, in entry order.
    int right = x + Inset + FeeRowLeftPadding + FeeRowWidth;
    int left = right - static_cast<int>(shown) * (ItemSlot::DefaultSize + FeeSpacing) + FeeSpacing;
    for (size_t index = 0; index < feeSlots.size(); ++index) {
        feeSlots[index]->SetFlag(GUIControlFlag::Hidden, index >= shown);
        feeSlots[index]->SetPosition(left + static_cast<int>(index) * (ItemSlot::DefaultSize + FeeSpacing),
                                     y + FeeFrameTop + FeeRowTopPadding);
    }
}
