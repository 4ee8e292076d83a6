#pragma once
#include "panels/MinimapControl.h"
#include "stores/MinimapStore.h"
#include "world/Position.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUIButton;
class GUIDialog;
class GUILine;
class GUISelect;
class GUITab;
class GUITabgroup;
class GUITextbox;
class KGUI;
class KWindow;
class LibraryStore;
class QuestStore;
class SignalConnection;

// The "World Map" window (GUI id 244): a large, resizable map that the player pans by dragging
// and marks with the right button, beside three tabs: "Markers" (marker groups and quests, with
// the matching markers), "Hunts" (monsters and where they gather) and "People" (the people of the
// library). Choosing a row filters what the map draws; choosing a marker or a gathering place
// centres the map on it. The game screen owns one for its whole life; the window exists between
// OpenWindow and Hide or Close. Main thread only.
class MinimapDialog {
public:
    static constexpr int WindowId = 244;
    static constexpr int CloseId = 245;
    static constexpr int SearchId = 394;
    // The icon of a quest row among the marker groups.
    static constexpr int QuestGroupIcon = 14391;
    static constexpr int TabSize = 72;

    // What the map shows besides areas, by tab.
    enum Mode { MarkersTab = MinimapControl::MarkersMode, HuntsTab = MinimapControl::ClustersMode,
                PeopleTab = MinimapControl::PeopleMode };

    MinimapDialog(KWindow& window, MinimapStore& store, QuestStore& quests, LibraryStore& library);
    ~MinimapDialog();
    MinimapDialog(const MinimapDialog&) = delete;
    MinimapDialog& operator=(const MinimapDialog&) = delete;

    // Builds the window in the "Markers" tab, unless it is open.
    void OpenWindow();
    // Closes the window (the world-map key while it is open).
    void Hide();
    // Closes the window and forgets the listed copies (the game screen's end).
    void Close();
    bool IsOpen() const;
    // Centres the open map there; the first frame then leaves it instead of centring on the player.
    void SetCenter(Position position);
    // The "Hunts" tab with that monster chosen and its gathering places listed.
    void ShowMonster(const std::string& name);
    // The "People" tab; the person of that name is chosen once the people are known.
    void ShowPerson(const std::string& name);
    void ShowMarkersTab();
    void ShowHuntsTab();
    void ShowPeopleTab();
    // Applies the chosen row of the left list to the map.
    void UpdateFilter();
    // A click on row `index` of the entry list (its header is row 0).
    void ChooseEntry(int index);

    // The window's size on a screen of that size.
    struct Size {
        int width;
        int height;
        bool operator==(const Size&) const = default;
    };
    static Size WindowSize(int screenWidth, int screenHeight);

    int GetMode() const { return mode; }
    MinimapControl* GetMap() const;
    // The groups, monsters or people; the markers or gathering places of the chosen one.
    GUISelect* GetGroupList() const;
    GUISelect* GetEntryList() const;
    GUIButton* GetFloorButton() const;

    // Given to the map when the window is built.
    MinimapControlHooks hooks;
    // Opens "Open Web Map"'s address in the browser.
    std::function<void(const std::string&)> openWebPage;
    // The world map page of the game's web site.
    std::string webMapAddress;

private:
    // The controls of the open window; emptied when the window goes, however it goes.
    struct Built;

    void Relayout();
    void Overlay();
    void ActivateTab(int index);
    void CentreOnPlayer();
    Position PlayerPosition() const;
    void BuildMarkerGroups();
    void BuildMonsterList();
    void BuildPeopleList();
    void BuildMarkerList();
    void BuildSpawnList(const std::string& name);
    void SelectRowNamed(const std::string& name);
    void ClearSearch();

    KWindow& window;
    KGUI& gui;
    MinimapStore& store;
    QuestStore& quests;
    LibraryStore& library;
    std::shared_ptr<Built> built;
    int mode = MarkersTab;
    std::vector<MinimapCluster> spawns;
    std::vector<MinimapMarker> listedMarkers;
    bool initialised = false;
    bool centreRequested = false;
    // The library's changes counted while the window is open; the monster list follows them.
    std::unique_ptr<SignalConnection> libraryConnection;
    int libraryRevision = 0;
    int libraryRevisionSeen = -1;
    std::string pendingName;
    std::string appliedSearch;
};
