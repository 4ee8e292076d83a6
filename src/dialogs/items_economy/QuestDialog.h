#pragma once
#include "panels/MinimapControl.h"
#include "world/Position.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIDialog;
class GUIFrame;
class GUISelect;
class GUITextbox;
class KGUI;
class KWindow;
class LibraryStore;
class MinimapStore;
class QuestStore;
class SignalConnection;
struct Achievement;
struct Quest;
struct GUITextboxKeyword;

// The "Quest & Achievement Log" window (GUI id 169): the player's quests in two tabs (regular and
// repeatable) and the achievements in a third, from the quest store, which it asks the server to
// refill when it opens and follows while open. A chosen quest shows its description and, when a
// quest marker places it, a small map centred there; places named in the description open the
// world map there. Made when the player opens the log and deleted when it closes.
class QuestDialog {
public:
    static constexpr int WindowId = 169;
    static constexpr int CloseId = 170;
    static constexpr int ListId = 171;
    static constexpr int DetailId = 179;
    static constexpr int Width = 800;
    static constexpr int Height = 640;

    enum Tab { RegularTab = 0, RepeatableTab = 1, AchievementsTab = 2 };

    QuestDialog(KWindow& window, QuestStore& quests, LibraryStore& library, MinimapStore& minimap);
    ~QuestDialog();
    QuestDialog(const QuestDialog&) = delete;
    QuestDialog& operator=(const QuestDialog&) = delete;

    // Builds the window, fills the list and asks the server for the quests; false (and nothing
    // done) when the window is open already.
    bool OpenWindow();
    // Queues the window for removal; the chat line gets the keyboard; the store is no longer
    // followed.
    void Close();
    // Fills the list for the current tab again; the chosen row's details follow at the next draw.
    void Refresh();
    // The quest's description and, when a quest marker places it, the map there.
    void ShowQuest(const Quest& quest);
    void SelectTab(int tab);

    // The quests ordered as the regular tab lists them: higher progress first (100 and above
    // alike), then by lowered name.
    static bool CompareByLevel(const Quest& a, const Quest& b);
    // As the repeatable tab lists them: shorter cooldown first, then by lowered name.
    static bool CompareByOrder(const Quest& a, const Quest& b);
    // The second column of a quest's row.
    static std::string ProgressText(const Quest& quest);

    MinimapControl* GetMap() const { return map; }
    GUIFrame* GetMapFrame() const { return mapFrame; }
    int GetTab() const { return tab; }

    // Client opcode 40, the quest log request.
    std::function<void()> requestQuestLog;
    // Opens the world map centred on a place.
    std::function<void(Position)> showOnWorldMap;
    // What "Close" does: the game screen closes and deletes the log.
    std::function<void()> onClose;
    // Given to the small map.
    MinimapControlHooks mapHooks;

private:
    void DrawPanels();
    void ShowAchievement(int position);
    void OnPlaceClicked(const GUITextboxKeyword& keyword);
    void SetTextWidth(int width);
    std::vector<Achievement> SortedAchievements() const;

    KWindow& window;
    KGUI& gui;
    MinimapControl* map = nullptr;
    GUIFrame* mapFrame = nullptr;
    GUIDialog* dialog = nullptr;
    GUISelect* list = nullptr;
    GUITextbox* detail = nullptr;
    QuestStore& quests;
    MinimapStore& minimap;
    LibraryStore& library;
    std::unique_ptr<SignalConnection> connection;
    // Expires with the window, so that pointers into it are never used after it went.
    std::shared_ptr<bool> windowAlive;
    // Cleared when the log goes; the window's handlers check it.
    std::shared_ptr<bool> objectAlive = std::make_shared<bool>(true);
    int tab = RegularTab;
    int shownRow = -1;
};
