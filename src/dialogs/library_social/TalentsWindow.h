#pragma once
#include "gui/GUIDialog.h"
#include "stores/LibraryRecords.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class GUIButton;
class GUIText;

// A subclass's talent tree: the player raises talents with a click and lowers them with a right
// press, within the tree's tier rules, then saves the 30 levels or asks for a reset. The window
// sends nothing itself: its owner installs what Save and Reset do and feeds it with SetState.
// Read-only, it shows a tree as a library page (all tiers open, every level 0). The GUI tree
// owns the window. Main thread only.
class TalentsWindow : public GUIDialog {
public:
    static constexpr int TalentCount = 30;
    using Levels = std::array<int, TalentCount>;
    static constexpr int Width = 560;
    static constexpr int Height = 650;

    struct Hooks {
        std::function<void(const Levels&)> save;
        std::function<void()> reset;
        // The client's confirmation window; the action runs once the player confirms.
        std::function<void(const std::string& title, const std::string& text, std::function<void()> action)>
            confirm;
        // "Learn more": the subclass library.
        std::function<void()> learnMore;
    };

    TalentsWindow(int windowId, bool readOnly, Hooks hooks);
    ~TalentsWindow() override;

    // Points owned, levels confirmed by the owner and the tree. Levels that differ from the last
    // confirmed ones replace the player's edits; equal ones keep them. An unchanged tree keeps its
    // controls.
    void SetState(int points, const Levels& levels, const TalentTree& tree);
    // No tree: the window offers "Learn more".
    void Clear();
    int GetAvailablePoints() const;
    bool IsTierUnlocked(int tier) const;
    void OpenResetTalentsWindow();
    void SetFreeReset(bool on) { freeReset = on; }

    // A click on a talent and a right press on it.
    void Raise(int talentIndex);
    void Lower(int talentIndex);
    void Save();
    void Cancel();

    const Levels& GetLevels() const { return levels; }
    bool IsModified() const { return modified; }
    const TalentTree& GetTree() const { return tree; }
    // The node of the talent with that slot, or null.
    GUIButton* FindNode(int talentIndex) const;
    GUIText* GetPointsText() const { return pointsText; }
    GUIButton* GetResetButton() const { return resetButton; }
    GUIButton* GetSaveButton() const { return saveButton; }
    GUIButton* GetCancelButton() const { return cancelButton; }
    GUIButton* GetCloseButton() const { return closeButton; }
    GUIButton* GetLearnMoreButton() const { return learnMoreButton; }
    GUIText* GetAscendText() const { return ascendText; }
    // The talent's tooltip as the tier's state gives it now.
    std::string TalentTooltip(int tier, const TalentInfo& talent) const;

    void Draw() override;

private:
    struct Node {
        int tier;
        TalentInfo talent;
        GUIButton* button;
        GUIText* levelText;
    };

    void CreateSaveCancelButtons();
    void BuildNodes();
    // Each frame: the buttons shown, the points text, every node's icon, opacity, tooltip and level.
    void UpdateControls();
    void DrawTiers();
    int TierSum(int tier) const;
    int LevelOf(int talentIndex) const;
    const Node* FindNodeRecord(int talentIndex) const;
    static bool IsSlot(int talentIndex) { return talentIndex >= 0 && talentIndex < TalentCount; }

    Hooks hooks;
    GUIControl* nodes;
    GUIText* ascendText;
    GUIButton* learnMoreButton;
    GUIButton* resetButton;
    GUIButton* closeButton;
    GUIButton* saveButton;
    GUIButton* cancelButton;
    GUIText* pointsText;
    std::vector<Node> nodeRecords;
    TalentTree tree;
    Levels levels{};
    Levels savedLevels{};
    bool modified = false;
    bool readOnly;
    bool freeReset = false;
    int totalPoints = 0;
};
