// The talents window: construction, the tier rules (raise, lower, save, cancel, reset), the
// per-frame state of its buttons and nodes, and the drawing of the tree's sprites.
#include "dialogs/library_social/TalentsWindow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/GUIButton.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"

#include <numeric>

namespace {

constexpr int BackgroundSprite = 12000;
// First of four consecutive sprites, as SetStateSprites expects; the same holds for the reset
// button and the two node sprites.
constexpr int WideButtonSprite = 12011;
constexpr int ResetButtonSprite = 12015;
constexpr int WideTierNodeSprite = 12001;
constexpr int NarrowTierNodeSprite = 12005;
constexpr int EmblemBaseSprite = 12051;
constexpr int EmblemPlateSprite = 12058;
// Title, tier row and tier marker of a subclass are neighbours, and the next subclass follows
// three further on. Subclass 2 uses 12062, 12063 and 12064; subclass 7 ends at 12079, just before
// the locked row's 12080.
constexpr int TitleBaseSprite = 12059;
constexpr int TierRowBaseSprite = 12060;
constexpr int TierMarkerBaseSprite = 12061;
constexpr int SubclassSpriteStep = 3;
constexpr int LockedTierRowSprite = 12080;
constexpr int LockedTierMarkerSprite = 12047;
constexpr int Subclasses = 7;

constexpr int NodeSide = 64;
constexpr int NodeStep = 94;
constexpr int FirstNodeX = 162;
// A tier of two talents puts its nodes at 241 and 335; other tiers start at 162 and go on to 256
// and 350.
constexpr int PairFirstNodeX = 241;
constexpr int FirstTierY = 200;
constexpr int TierStep = 96;
constexpr int NameLift = 12;
constexpr int LevelTextHeight = 16;
constexpr int LevelTextInset = 4;
constexpr int TextHeight = 16;
constexpr float LockedOpacity = 0.3f;

constexpr int PointsTextX = 120;
constexpr int PointsTextY = 137;
constexpr int PointsTextHeight = 20;
constexpr int AscendTextY = 300;

constexpr const char* AscendText = "Ascend to a subclass to unlock Talents.";
constexpr const char* ResetTitle = "Reset Talents";
constexpr const char* FreeResetText = "Are you sure you want to reset your\ntalents? There is no fee this time.";
constexpr const char* PaidResetText = "Are you sure you want to reset your\ntalents for a fee of 5 noble coins?";

// Maps four consecutive sprites to the states: 12011 gives 12011 normal, 12012 hover, 12013
// pressed and 12014 disabled.
void SetStateSprites(GUIButton& button, int first) {
    button.normalSprite = first;
    button.hoverSprite = first + 1;
    button.pressedSprite = first + 2;
    button.disabledSprite = first + 3;
}

GUIButton* AddSpriteButton(GUIControl& parent, const char* text, int x, int y, int w, int h, int firstSprite) {
    auto* button = new GUIButton;
    button->SetText(text);
    button->SetRect(x, y, w, h);
    SetStateSprites(*button, firstSprite);
    parent.AddChild(button, true);
    return button;
}

// Called every frame, so the text is written only when it differs.
void SetTextIfChanged(GUIText& text, const std::string& value) {
    if (text.text != value)
        text.text = value;
}

void DrawSpriteAt(KWindow* window, int sprite, int x, int y) {
    if (!window)
        return;
    if (Texture* texture = window->GetSpriteStore()->GetTexture(sprite))
        window->GetGraphics()->DrawSprite(texture, x, y);
}

} // namespace

TalentsWindow::TalentsWindow(int windowId, bool readOnly, Hooks hooks)
    : hooks(std::move(hooks)), nodes(new GUIControl), ascendText(new GUIText), readOnly(readOnly) {
    id = windowId;
    SetRect(0, 0, Width, Height);
    dialogBackgroundSprite = BackgroundSprite;
    // The same empty tree that Clear restores, with no tiers; UpdateControls then shows the ascend
    // text and "Learn more".
    tree.levelsPerPoint = 1;
    CreateSaveCancelButtons();
    AddChild(nodes, true);
}

TalentsWindow::~TalentsWindow() = default;

// Creates the fixed controls, which live as long as the window, unlike the nodes. Close spans 228
// to 333 and overlaps both Save (165 to 270) and Cancel (290 to 395), so UpdateControls shows
// either Close or the other two.
void TalentsWindow::CreateSaveCancelButtons() {
    closeButton = AddSpriteButton(*this, "Close", 228, 580, 105, 37, WideButtonSprite);
    // Queued with the GUI, so that opening the window again in the same frame finds it gone.
    closeButton->onClick = [this](int, int) {
        if (window)
            window->GetGUI()->RemoveLater(*this);
    };
    saveButton = AddSpriteButton(*this, "Save", 165, 580, 105, 37, WideButtonSprite);
    saveButton->onClick = [this](int, int) { Save(); };
    cancelButton = AddSpriteButton(*this, "Cancel", 290, 580, 105, 37, WideButtonSprite);
    cancelButton->onClick = [this](int, int) { Cancel(); };
    saveButton->AddFlags(GUIControlFlag::Hidden);
    cancelButton->AddFlags(GUIControlFlag::Hidden);
    resetButton = AddSpriteButton(*this, "Reset", 445, 130, 85, 30, ResetButtonSprite);
    resetButton->onClick = [this](int, int) { OpenResetTalentsWindow(); };
    pointsText = new GUIText;
    // UpdateControls sets the rectangle of this text and of the ascend text itself, every frame.
    pointsText->SetAutoSize(false);
    AddChild(pointsText, true);
    learnMoreButton = AddSpriteButton(*this, "Learn more", 228, 320, 105, 37, WideButtonSprite);
    learnMoreButton->onClick = [this](int, int) {
        if (hooks.learnMore)
            hooks.learnMore();
    };
    ascendText->text = AscendText;
    ascendText->SetAutoSize(false);
    AddChild(ascendText, true);
}

// Takes new data without disturbing the player more than needed: points are always replaced,
// levels and nodes only when they really changed.
void TalentsWindow::SetState(int points, const Levels& given, const TalentTree& newTree) {
    totalPoints = points;
    // Compared with the saved levels, not the edited ones, so a repeated state keeps unsaved
    // points. With 2 saved and 3 on screen, receiving 2 again keeps the 3, while receiving 1 drops
    // the edit.
    if (given != savedLevels) {
        modified = false;
        levels = given;
        savedLevels = given;
    }
    // Rebuilding is skipped for an equal tree; changed levels still show, as UpdateControls reads
    // them each frame.
    if (newTree == tree)
        return;
    tree = newTree;
    BuildNodes();
    pointsText->SetTooltipText("One Talent Point every " + std::to_string(tree.levelsPerPoint) + " levels");
}

// Removes the tree and its nodes but leaves points and levels. The records go together with the
// nodes because they point at them.
void TalentsWindow::Clear() {
    tree = TalentTree{};
    tree.levelsPerPoint = 1;
    nodes->DeleteChildren();
    nodeRecords.clear();
}

// Makes a name, a button and a level text for each talent of the tree. The nodes container owns
// the controls; nodeRecords only points at them, so both are emptied together.
void TalentsWindow::BuildNodes() {
    nodes->DeleteChildren();
    nodeRecords.clear();
    for (size_t t = 0; t < tree.tiers.size(); ++t) {
        const TalentTier& tier = tree.tiers[t];
        int count = static_cast<int>(tier.talents.size());
        // In the second tier with two talents the nodes land at x + 241 and x + 335, y + 296.
        int nodeX = x + (count == 2 ? PairFirstNodeX : FirstNodeX);
        int nodeY = y + FirstTierY + TierStep * static_cast<int>(t);
        for (const TalentInfo& talent : tier.talents) {
            auto* name = new GUIText;
            name->text = talent.name;
            name->SetRect(nodeX, nodeY - NameLift, NodeSide, TextHeight);
            nodes->AddChild(name, true);
            auto* button = new GUIButton;
            button->SetRect(nodeX, nodeY, NodeSide, NodeSide);
            SetStateSprites(*button, count >= 3 ? WideTierNodeSprite : NarrowTierNodeSprite);
            // A copy, so that the handlers do not depend on the talent record inside the tree.
            int index = talent.index;
            button->onClick = [this, index](int, int) { Raise(index); };
            button->onRightPress = [this, index] { Lower(index); };
            nodes->AddChild(button, true);
            // Placed centred under the node each frame, as wide as its text.
            auto* level = new GUIText;
            level->SetAutoSize(false);
            nodes->AddChild(level, true);
            nodeRecords.push_back({static_cast<int>(t), talent, button, level});
            // The name stays centred on its node as wide as its text is.
            name->onFrame = [name, button] {
                // A text 100 wide over a node at 162 starts at 162 + 32 - 50 = 144.
                int textWidth = name->GetWidth();
                name->SetRect(button->x + NodeSide / 2 - textWidth / 2, button->y - NameLift, textWidth, TextHeight);
            };
            nodeX += NodeStep;
        }
    }
}

int TalentsWindow::LevelOf(int talentIndex) const {
    // A talent index that is no valid slot counts as level 0, which keeps the sums below within
    // the array.
    return IsSlot(talentIndex) ? levels[static_cast<size_t>(talentIndex)] : 0;
}

// The tier must exist, as it is not checked here; callers stay within the tree's tiers.
int TalentsWindow::TierSum(int tier) const {
    int sum = 0;
    for (const TalentInfo& talent : tree.tiers[static_cast<size_t>(tier)].talents)
        sum += LevelOf(talent.index);
    return sum;
}

// Works on the edited levels, so unsaved points count as spent: 10 points with tier sums of 4 and
// 3 leave 3. The result is negative when the levels add up to more than the points given.
int TalentsWindow::GetAvailablePoints() const {
    int spent = 0;
    for (size_t t = 0; t < tree.tiers.size(); ++t)
        spent += TierSum(static_cast<int>(t));
    return totalPoints - spent;
}

bool TalentsWindow::IsTierUnlocked(int tier) const {
    // The first tier is open even when the tree is empty, since this test comes before the range
    // check.
    if (readOnly || tier == 0)
        return true;
    if (tier < 0 || static_cast<size_t>(tier) >= tree.tiers.size())
        return false;
    const TalentTier& rules = tree.tiers[static_cast<size_t>(tier)];
    int spentBefore = 0;
    for (int t = 0; t < tier; ++t)
        spentBefore += TierSum(t);
    // Both conditions must hold. If a third tier needs 3 points in the previous tier and 5 in all,
    // sums of 3 and 2 keep it locked, because the second tier has only 2; sums of 2 and 3 open it.
    return TierSum(tier - 1) >= rules.previousTierPoints && spentBefore >= rules.usedPoints;
}

// The pointer leads into nodeRecords and is valid only until the nodes are next built or cleared.
const TalentsWindow::Node* TalentsWindow::FindNodeRecord(int talentIndex) const {
    for (const Node& node : nodeRecords)
        if (node.talent.index == talentIndex)
            return &node;
    return nullptr;
}

GUIButton* TalentsWindow::FindNode(int talentIndex) const {
    const Node* node = FindNodeRecord(talentIndex);
    return node ? node->button : nullptr;
}

// Adds one point to the edited levels if every rule allows it, otherwise does nothing. Nothing is
// sent until Save.
void TalentsWindow::Raise(int talentIndex) {
    const Node* node = FindNodeRecord(talentIndex);
    if (!node || readOnly || !IsSlot(talentIndex) || !IsTierUnlocked(node->tier))
        return;
    const TalentTier& tier = tree.tiers[static_cast<size_t>(node->tier)];
    // In a choose-one tier a point in another talent blocks this one; raising the same talent
    // further is still allowed.
    if (tier.onlyOne)
        for (const TalentInfo& other : tier.talents)
            if (other.index != talentIndex && LevelOf(other.index) > 0)
                return;
    if (GetAvailablePoints() <= 0)
        return;
    // A reference into the edited levels, so the increment below changes them in place. The slot
    // was checked at the top.
    int& level = levels[static_cast<size_t>(talentIndex)];
    if (level >= node->talent.maxLevel)
        return;
    modified = true;
    ++level;
}

// Takes back unsaved points only. With 2 saved and 4 on screen, two calls return to 2 and a third
// does nothing.
void TalentsWindow::Lower(int talentIndex) {
    if (readOnly || !IsSlot(talentIndex))
        return;
    auto slot = static_cast<size_t>(talentIndex);
    if (levels[slot] <= savedLevels[slot])
        return;
    --levels[slot];
    // Once all edits are undone, Close takes the place of Save and Cancel again.
    if (levels == savedLevels)
        modified = false;
}

void TalentsWindow::Save() {
    // Without a save hook the edits stay pending and can still be cancelled.
    if (!hooks.save)
        return;
    hooks.save(levels);
    modified = false;
    // The sent levels become the new baseline at once, so SetState sees no difference when it is
    // later given the same levels.
    savedLevels = levels;
}

void TalentsWindow::Cancel() {
    if (!modified)
        return;
    levels = savedLevels;
    modified = false;
}

// Only asks for confirmation; no levels change here.
void TalentsWindow::OpenResetTalentsWindow() {
    if (!hooks.confirm)
        return;
    // The handler holds its own copy of the reset hook rather than this window, so it still works
    // if the window is gone when the player answers.
    hooks.confirm(ResetTitle, freeReset ? FreeResetText : PaidResetText, [reset = hooks.reset] {
        if (reset)
            reset();
    });
}

std::string TalentsWindow::TalentTooltip(int tier, const TalentInfo& talent) const {
    std::string text = talent.description;
    if (tier < 0 || static_cast<size_t>(tier) >= tree.tiers.size())
        return text;
    const TalentTier& rules = tree.tiers[static_cast<size_t>(tier)];
    if (rules.onlyOne)
        text += "\nOnly one talent in this tier can be leveled up.";
    // Both requirements are listed while the tier is locked, even if one is already met; a
    // requirement of 0 is left out. A read-only window has no locked tiers and never shows these
    // lines.
    if (!IsTierUnlocked(tier)) {
        if (rules.usedPoints != 0)
            text += "\n" + std::to_string(rules.usedPoints) + " used points required to unlock.";
        if (rules.previousTierPoints != 0)
            text += "\n" + std::to_string(rules.previousTierPoints) + " points in previous tier required to unlock.";
    }
    return text;
}

// Brings every control in line with the current state. It runs each frame, so Raise, Lower, Save
// and Cancel need only change the data.
void TalentsWindow::UpdateControls() {
    bool noTiers = tree.tiers.empty();
    closeButton->SetFlag(GUIControlFlag::Hidden, modified);
    saveButton->SetFlag(GUIControlFlag::Hidden, !modified);
    cancelButton->SetFlag(GUIControlFlag::Hidden, !modified);
    int available = GetAvailablePoints();
    // When all points are available nothing has been spent, so there is nothing to reset. Unsaved
    // edits hide the button too.
    resetButton->SetFlag(GUIControlFlag::Hidden, readOnly || noTiers || modified || available == totalPoints);
    pointsText->SetFlag(GUIControlFlag::Hidden, readOnly || noTiers);
    learnMoreButton->SetFlag(GUIControlFlag::Hidden, !noTiers);
    ascendText->SetFlag(GUIControlFlag::Hidden, !noTiers);

    // Gives "1 point", but "0 points" and "2 points".
    SetTextIfChanged(*pointsText, std::to_string(available) + " point" + (available == 1 ? "" : "s"));
    pointsText->SetRect(x + PointsTextX, y + PointsTextY, pointsText->GetWidth(), PointsTextHeight);
    int ascendWidth = ascendText->GetWidth();
    ascendText->SetRect(x + Width / 2 - ascendWidth / 2, y + AscendTextY, ascendWidth, TextHeight);

    for (const Node& node : nodeRecords) {
        int level = LevelOf(node.talent.index);
        // A read-only window shows the learned icons although its levels are 0.
        node.button->SetIcon(readOnly || level != 0 ? node.talent.learnedIcon : node.talent.unlearnedIcon);
        // Nodes of a locked tier are dimmed. In a read-only window all tiers count as unlocked, so
        // the opacity is left alone.
        if (!readOnly)
            node.button->SetOpacity(IsTierUnlocked(node.tier) ? 1.0f : LockedOpacity);
        std::string tooltip = TalentTooltip(node.tier, node.talent);
        if (node.button->GetTooltipText() != tooltip)
            node.button->SetTooltipText(tooltip);
        SetTextIfChanged(*node.levelText, std::to_string(readOnly ? 0 : level) + "/" +
                                              std::to_string(node.talent.maxLevel));
        int textWidth = node.levelText->GetWidth();
        // A text 20 wide under a node at 162 starts at 162 + 32 - 10 = 184; its top lies 4 inside
        // the node's lower edge.
        node.levelText->SetRect(node.button->x + NodeSide / 2 - textWidth / 2,
                                node.button->y + NodeSide - LevelTextInset, textWidth, LevelTextHeight);
    }
}

// The controls are updated first, so a change made since the last frame shows in this one. The
// tier sprites come after the dialog's own drawing.
void TalentsWindow::Draw() {
    UpdateControls();
    GUIDialog::Draw();
    DrawTiers();
}

void TalentsWindow::DrawTiers() {
    int subclass = tree.subclass;
    // Keeps the computed sprite numbers within the seven subclasses; for any other value, such as
    // an empty tree's, nothing is drawn.
    if (subclass < 1 || subclass > Subclasses)
        return;
    int shift = SubclassSpriteStep * (subclass - 1);
    DrawSpriteAt(window, EmblemBaseSprite + subclass, x + 95, y + 85);
    DrawSpriteAt(window, EmblemPlateSprite, x + 95, y + 117);
    DrawSpriteAt(window, TitleBaseSprite + shift, x + 20, y + 45);
    for (size_t t = 0; t < tree.tiers.size(); ++t) {
        int tier = static_cast<int>(t);
        // A row is also shown in colour when the tier before it is unlocked, so the player sees
        // the next one coming. The second row is therefore never locked, as the first tier is
        // always open.
        bool open = IsTierUnlocked(tier) || tier == 0 || IsTierUnlocked(tier - 1);
        int sprite = open ? TierRowBaseSprite + shift : LockedTierRowSprite;
        // An open row after the first sits 5 lower than a locked one: the second at 280 instead of
        // 275.
        int rowY = y + 180 + 95 * tier + (tier >= 1 && open ? 5 : 0);
        DrawSpriteAt(window, sprite, x + 120, rowY);
    }
    for (size_t t = 0; t < tree.tiers.size(); ++t) {
        int tier = static_cast<int>(t);
        // The marker goes by the tier's own state, so a coloured row can still carry the locked
        // marker.
        int sprite = IsTierUnlocked(tier) ? TierMarkerBaseSprite + shift : LockedTierMarkerSprite;
        DrawSpriteAt(window, sprite, x + 48, y + 215 + 96 * tier);
    }
}
