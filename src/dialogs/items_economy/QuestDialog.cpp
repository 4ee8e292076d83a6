// The quest and achievement log:
//  window       the tabs, the list, the description, the small map
//  list         what each tab lists, in which order, with which second column
//  details      the chosen quest's or achievement's text and place, drawn with the panels
#include "dialogs/items_economy/QuestDialog.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "gui/StringFunctions.h"
#include "panels/DialogControls.h"
#include "panels/GUIFrame.h"
#include "stores/MinimapStore.h"
#include "stores/QuestStore.h"

#include <algorithm>
#include <array>

namespace {

// Progress of exactly 100 is a completed quest. For regular quests Refresh treats values above 100
// as available but not begun.
constexpr int32_t CompletedProgress = 100;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;
constexpr std::array<const char*, 3> TabTitles{"Regular Quests", "Repeatable Quests", "Achievements"};
// Quests whose place the small map never takes over: they name many places at once.
constexpr std::array<const char*, 2> UnplacedQuests{"Hardcore Hunting Zones", "Mastering Dungeons"};
constexpr const char* SeasonalQuest = "Santa's Little Helper";
constexpr uint32_t SeasonalColour = 0xff0c00b3;
constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t TabStripFill = 0x32000000;
constexpr uint32_t NoticeColour = 0xffa0a0a0;
constexpr uint32_t PlaceLineColour = 0xff46c8dc;
constexpr uint32_t LineColour = 0xffc8c8c8;
constexpr float PlacedZoom = 1.5f;
// A row that shows nothing when chosen (headers).
constexpr int NoValue = -1;

// Positions relative to the window.
constexpr int TabsX = 20, TabsY = 40, TabsWidth = 760, TabsHeight = 20, TabSize = 150;
constexpr int ListX = 20, ListY = 70, ListWidth = 760, ListHeight = 195;
constexpr int DetailX = 20, DetailY = 275, DetailHeight = 300;
// Beside the map the text ends at 20 + 450 = 470, ten pixels before the map's left edge at 480.
// Without the map it spans 760, the same width as the list.
constexpr int NarrowDetail = 460, DetailBesideMap = 450, WideDetail = 760;
constexpr int LineX = 7, LineY = 595, LineWidth = 786;
constexpr int CloseX = 340, CloseY = 605, CloseWidth = 120, CloseHeight = 25;
constexpr int MapX = 480, MapY = 275, MapSide = 300;
// The "Less" values are subtracted from the dialog's size: starting at 10 and taking 20 off the
// width leaves a margin of 10 on both sides.
constexpr int PanelX = 10, PanelY = 30, PanelWidthLess = 20, PanelHeightLess = 85;
constexpr int NoticeBoxX = 20, NoticeBoxY = 70, NoticeBoxWidthLess = 40, NoticeBoxHeight = 25;
constexpr int NoticeX = 25, NoticeY = 75;

std::string Lowered(const std::string& text) {
    return ToLower(text);
}

// A description line that starts with a word ending in a colon names a place or a step.
bool LeadsWithLabel(const std::string& line) {
    size_t colon = line.find(':');
    size_t space = line.find(' ');
    // "Place: the old mill" has its colon at 5 and its first space at 6, so it counts; "Go to: the
    // mill" has a space at 2 and does not. A line such as "Done:" without a space counts too.
    return colon != std::string::npos && (space == std::string::npos || colon < space);
}

} // namespace

QuestDialog::QuestDialog(KWindow& window, QuestStore& quests, LibraryStore& library, MinimapStore& minimap)
    : window(window), gui(*window.GetGUI()), quests(quests), minimap(minimap), library(library) {
    // Connected here and dropped in Close, so one object follows the store for one opening.
    // Signals that arrive before the window is built end at Refresh's first check.
    connection = quests.changed.Connect([this] { Refresh(); });
}

QuestDialog::~QuestDialog() {
    *objectAlive = false;
}

// Sorts by highest progress first, then by name without regard to case. Progress is capped at 100,
// so 80 comes before 30, while 100 and 150 tie and fall back to the name. Refresh separates those
// two into their own groups afterwards, each keeping this order.
bool QuestDialog::CompareByLevel(const Quest& a, const Quest& b) {
    int32_t aLevel = std::min(a.progress, CompletedProgress), bLevel = std::min(b.progress, CompletedProgress);
    if (aLevel != bLevel)
        return aLevel > bLevel;
    return Lowered(a.name) < Lowered(b.name);
}

// Shortest wait first, so repeatable quests that can be done again soonest lead the list; equal
// waits go by name without regard to case.
bool QuestDialog::CompareByOrder(const Quest& a, const Quest& b) {
    if (a.cooldown != b.cooldown)
        return a.cooldown < b.cooldown;
    return Lowered(a.name) < Lowered(b.name);
}

std::string QuestDialog::ProgressText(const Quest& quest) {
    if (quest.repeatable) {
        // A repeatable quest shows its percentage while under way, and from 100 up the time left
        // to wait.
        if (quest.progress < CompletedProgress)
            return std::to_string(quest.progress) + "%";
        int hours = quest.cooldown / SecondsPerHour;
        // A cooldown of 5400 seconds gives 1 hour and 1800 / 60 = 30 minutes. Leftover seconds are
        // dropped, so anything below a minute shows as "-".
        int minutes = quest.cooldown % SecondsPerHour / SecondsPerMinute;
        if (hours == 0 && minutes == 0)
            return "-";
        return std::to_string(hours) + " hours " + std::to_string(minutes) + " minutes";
    }
    // Above 100 the quest has not been begun, so its second column stays empty.
    return quest.progress <= CompletedProgress ? std::to_string(quest.progress) + "%" : std::string();
}

bool QuestDialog::OpenWindow() {
    // The flag turns false when the window is destroyed, not when Close is called, so opening
    // again is refused until the closed window has really gone.
    if (windowAlive && *windowAlive)
        return false;
    // A window found here is not this object's living one; it may be that of an earlier log still
    // waiting for its delayed removal. It goes at once, so that a lookup by id cannot find it
    // instead of the new window.
    if (GUIControl* closing = gui.FindWindow(WindowId))
        gui.RemoveControl(closing, true);
    dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(window.GetWidth() / 2 - Width / 2, window.GetHeight() / 2 - Height / 2, Width, Height);
    dialog->SetTitle("Quest & Achievement Log");
    gui.AddControl(dialog, true);
    windowAlive = std::make_shared<bool>(true);
    // Captures the shared flag and not this object, because the window may be destroyed after the
    // log. The pointers to the dialog, list, text box and map may be used only while the flag is
    // true.
    dialog->AddDestroyHandler([alive = windowAlive] { *alive = false; });
    // The window outlives the log by up to a frame once closed: its handlers check the log is there.
    dialog->onAfterDraw = [this, alive = objectAlive] {
        if (*alive)
            DrawPanels();
    };
    int dx = dialog->x, dy = dialog->y;

    auto* tabs = new GUITabgroup;
    tabs->SetRect(dx + TabsX, dy + TabsY, TabsWidth, TabsHeight);
    tabs->SetTabSize(TabSize);
    dialog->AddChild(tabs, true);
    tabs->fillColor = TabStripFill;
    for (size_t i = 0; i < TabTitles.size(); ++i) {
        auto* page = new GUITab;
        page->title = TabTitles[i];
        tabs->AddTab(page);
        page->fillColor = 0;
        // The index is passed on as the tab value, so the order of TabTitles must match the tab
        // constants.
        page->onLeftPress = [this, i, alive = objectAlive] {
            if (*alive)
                SelectTab(static_cast<int>(i));
        };
    }
    tabs->SetActiveTab(tabs->GetTabs().front());

    list = new GUISelect;
    list->id = ListId;
    list->SetRect(dx + ListX, dy + ListY, ListWidth, ListHeight);
    dialog->AddChild(list, true);
    list->fillColor = PanelFill;

    detail = new GUITextbox;
    detail->id = DetailId;
    detail->SetRect(dx + DetailX, dy + DetailY, NarrowDetail, DetailHeight);
    detail->AddFlags(GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
    detail->SetKeywordsEnabled(true);
    // A click on a keyword in the description leads to OnPlaceClicked, which looks up the place in
    // the quest on display.
    detail->SetKeywordHandler([this, alive = objectAlive](GUITextboxKeyword keyword) {
        if (*alive)
            OnPlaceClicked(keyword);
    });
    dialog->AddChild(detail, true);
    detail->fillColor = PanelFill;

    auto* line = new GUILine;
    line->SetRect(dx + LineX, dy + LineY, LineWidth, 1);
    dialog->AddChild(line, true);

    auto* close = new GUIButton;
    close->id = CloseId;
    close->SetText("Close");
    close->SetRect(dx + CloseX, dy + CloseY, CloseWidth, CloseHeight);
    close->onClick = [this, alive = objectAlive](int, int) {
        if (!*alive)
            return;
        // The owner deletes this window object; the action must not be its own member then.
        std::function<void()> action = onClose;
        if (action)
            action();
    };
    dialog->AddChild(close, true);

    // The map sits inside this frame, and the two Show methods show or hide the frame rather than
    // the map itself. It starts hidden, as no quest has been chosen yet.
    mapFrame = new GUIFrame;
    mapFrame->SetRect(dx + MapX, dy + MapY, MapSide, MapSide);
    mapFrame->AddFlags(GUIControlFlag::Hidden);
    dialog->AddChild(mapFrame, true);
    map = new MinimapControl(minimap, library);
    map->SetRect(dx + MapX, dy + MapY, MapSide, MapSide);
    map->SetHooks(mapHooks);
    map->SetMarkerLayer(MinimapControl::AllButtons);
    map->leftClickWalks = false;
    map->labels = true;
    mapFrame->AddChild(map, true);

    tab = RegularTab;
    // Shows what the store already holds; the log requested next arrives through the change
    // signal, which runs Refresh again.
    Refresh();
    if (requestQuestLog)
        requestQuestLog();
    return true;
}

void QuestDialog::Close() {
    gui.RemoveLater(WindowId);
    FocusChatLine(gui);
    // The window lives on until its delayed removal, and without this a store change in the
    // meantime would still rebuild its list.
    connection.reset();
}

void QuestDialog::SelectTab(int value) {
    tab = value;
    shownRow = NoValue;
    Refresh();
}

// Returns a sorted copy, lowest points first. Refresh stores positions in this order as row tags
// and ShowAchievement uses them as indexes, so both must take the order from here; a different
// sort in either would show the wrong achievement.
std::vector<Achievement> QuestDialog::SortedAchievements() const {
    std::vector<Achievement> achievements = quests.GetAchievements();
    // The name keeps equal points in one order from one refresh to the next.
    std::sort(achievements.begin(), achievements.end(), [](const Achievement& a, const Achievement& b) {
        return a.points != b.points ? a.points < b.points : a.name < b.name;
    });
    return achievements;
}

// Rebuilds the rows of the current tab and selects the first entry, so a store change also resets
// the player's selection. The details are not touched here: the next DrawPanels notices the
// selection and fills them.
void QuestDialog::Refresh() {
    if (!windowAlive || !*windowAlive)
        return;
    list->Clear();
    auto header = [this](const std::string& text) {
        GUISelectOption row(text, "", -1, "", "", nullptr, nullptr);
        row.header = true;
        row.tag = NoValue;
        list->AddOption(row);
    };
    auto questRow = [this](const Quest& quest) {
        GUISelectOption row(quest.name, ProgressText(quest), 0, "", "", nullptr, nullptr);
        // A quest row carries the quest's id while an achievement row carries its position, so a
        // tag has a meaning only together with the current tab.
        row.tag = quest.questId;
        if (quest.name == SeasonalQuest) {
            row.color = SeasonalColour;
            row.hasColor = true;
        }
        list->AddOption(row);
    };
    if (tab == AchievementsTab) {
        std::vector<Achievement> achievements = SortedAchievements();
        int64_t earned = 0;
        for (const Achievement& achievement : achievements)
            if (achievement.progress > CompletedProgress - 1)
                earned += achievement.points;
        header(std::to_string(earned) + " Achievement Points");
        for (size_t i = 0; i < achievements.size(); ++i) {
            const Achievement& achievement = achievements[i];
            std::string state = achievement.progress == CompletedProgress
                                    ? std::string("Completed")
                                    : std::to_string(achievement.progress) + "%";
            GUISelectOption row(achievement.name, state, 0, "", "", nullptr, nullptr);
            row.tag = static_cast<int>(i);
            list->AddOption(row);
        }
        // Row 0 is the points header, so the first achievement is row 1.
        list->SetSelected(1);
    } else {
        // A copy, so that sorting leaves the store's own order alone.
        std::vector<Quest> all = quests.GetQuests();
        if (tab == RegularTab) {
            std::sort(all.begin(), all.end(), CompareByLevel);
            int firstQuestRow = -1;
            auto group = [&](const std::string& title, auto belongs) {
                header(title);
                for (const Quest& quest : all)
                    if (!quest.repeatable && belongs(quest.progress)) {
                        // The row count before adding is the index the new row will get. With no
                        // ongoing quests, the headers of the first two groups take rows 0 and 1,
                        // and the first available quest is remembered as row 2.
                        if (firstQuestRow < 0)
                            firstQuestRow = list->GetRowCount();
                        questRow(quest);
                    }
            };
            // The three tests cover below, above and exactly 100, so a regular quest lands in one
            // group and in no other. A header is added even when its group is empty.
            group("Ongoing Quests", [](int32_t progress) { return progress < CompletedProgress; });
            group("Available Quests", [](int32_t progress) { return progress > CompletedProgress; });
            group("Completed Quests", [](int32_t progress) { return progress == CompletedProgress; });
            // Without any regular quest the index is still -1, and the first header is selected
            // instead.
            list->SetSelected(std::max(firstQuestRow, 0));
        } else {
            std::sort(all.begin(), all.end(), CompareByOrder);
            for (const Quest& quest : all)
                if (quest.repeatable)
                    questRow(quest);
            // This tab has no headers, so row 0 is already a quest.
            list->SetSelected(0);
        }
    }
    // Forgets what is on display, so that the same quest selected again is still redrawn with its
    // possibly changed text.
    shownRow = NoValue;
}

void QuestDialog::SetTextWidth(int width) {
    detail->SetRect(detail->x, detail->y, width, DetailHeight);
}

// Runs after each drawing of the window. Besides painting the boxes and the notice, it compares
// the selected row with the one on display; this is how a click in the list reaches the details,
// as the list has no selection handler of its own here.
void QuestDialog::DrawPanels() {
    if (!windowAlive || !*windowAlive)
        return;
    KGraphics* graphics = dialog->GetGraphics();
    if (!graphics)
        return;
    GUIStyle style = dialog->GetStyle();
    graphics->DrawBevelBox(dialog->x + PanelX, dialog->y + PanelY, dialog->width - PanelWidthLess,
                           dialog->height - PanelHeightLess, style.lightColor, style.darkColor, PanelFill);
    graphics->DrawBevelBox(dialog->x + NoticeBoxX, dialog->y + NoticeBoxY, dialog->width - NoticeBoxWidthLess,
                           NoticeBoxHeight, style.lightColor, style.darkColor, PanelFill);
    std::string notice = tab == AchievementsTab
                             ? "Some achievements may be hidden. You have " +
                                   std::to_string(quests.GetAchievementPoints()) + " of " +
                                   std::to_string(quests.GetPossiblePoints()) + " possible points."
                             : std::string("Most quests are not shown here until you begin them.");
    Color colour = Color::FromValue(NoticeColour);
    graphics->DrawText(notice, dialog->x + NoticeX, dialog->y + NoticeY, &colour, false, window.GetDefaultFont());

    GUISelectOption* row = list->GetSelectedItem();
    int value = row ? row->tag : NoValue;
    // Stops here while the selection is unchanged; otherwise the text and the map would be set up
    // anew in every frame.
    if (value == shownRow)
        return;
    shownRow = value;
    if (tab == AchievementsTab) {
        ShowAchievement(value);
        return;
    }
    // Looked up by id in the store rather than by row, because the rows are sorted and mixed with
    // headers. A header's tag is meant to match no quest.
    for (const Quest& quest : quests.GetQuests())
        if (quest.questId == value) {
            ShowQuest(quest);
            return;
        }
}

void QuestDialog::ShowAchievement(int position) {
    // An achievement has no place to show, so the map goes and the text takes the full width.
    mapFrame->AddFlags(GUIControlFlag::Hidden);
    map->ClearMarkerFilter();
    SetTextWidth(WideDetail);
    std::vector<Achievement> achievements = SortedAchievements();
    // A header or an empty selection arrives as -1. The upper bound matters too, as the
    // achievements are read anew from the store and may be fewer than when the rows were built.
    if (position < 0 || static_cast<size_t>(position) >= achievements.size())
        return;
    const Achievement& achievement = achievements[static_cast<size_t>(position)];
    std::string text = achievement.description + "\n\n";
    if (achievement.recommendedLevel > 0)
        text += "Level " + std::to_string(achievement.recommendedLevel) + "+ recommended.\n";
    text += "Yields " + std::to_string(achievement.points) + " achievement points.\n";
    detail->SetText(text);
}

void QuestDialog::ShowQuest(const Quest& quest) {
    if (!windowAlive || !*windowAlive)
        return;
    detail->SetText("");
    for (const std::string& line : quest.descriptionLines)
        detail->AppendLine(line, Color::FromValue(LeadsWithLabel(line) ? PlaceLineColour : LineColour), false);
    int x = 0, y = 0, z = 0;
    // All markers are visited without a break, so the last one belonging to the quest decides the
    // place. The coordinates stay 0 if there is none.
    for (const QuestMarker& marker : minimap.questMarkers)
        if (marker.valueB == quest.questId) {
            x = marker.x;
            y = marker.y;
            z = marker.z;
        }
    bool unplaced = std::find(UnplacedQuests.begin(), UnplacedQuests.end(), quest.name) != UnplacedQuests.end();
    // An x of 0 stands for "no marker found".
    if (!unplaced && x != 0) {
        mapFrame->ClearFlags(GUIControlFlag::Hidden);
        map->SetCenter(x, y, z);
        map->SetZoom(PlacedZoom);
        // Leaves just the markers on this spot; the floor is not compared. The coordinates are
        // captured by value because the filter is used long after this method has returned.
        map->SetMarkerFilter([x, y](const MinimapMarker& marker) { return marker.x == x && marker.y == y; });
        SetTextWidth(DetailBesideMap);
    } else if (!mapFrame->HasFlag(GUIControlFlag::Hidden) && x == 0 && y == 0) {
        // Reached when the map is still showing an earlier place and this quest has none: the
        // filter is dropped with it and the text widens from 450 to 760.
        mapFrame->AddFlags(GUIControlFlag::Hidden);
        map->ClearMarkerFilter();
        SetTextWidth(WideDetail);
    }
}

void QuestDialog::OnPlaceClicked(const GUITextboxKeyword& keyword) {
    for (const Quest& quest : quests.GetQuests()) {
        // Goes by the quest whose text is on display, not by the list's selection. Right after a
        // Refresh that is NoValue until the next drawing, so a click in between opens nothing.
        if (quest.questId != shownRow)
            continue;
        // The label must equal the clicked keyword exactly, and the first match wins if a quest
        // has the same label twice.
        for (const QuestLocation& location : quest.locations)
            if (location.label == keyword.text) {
                if (showOnWorldMap)
                    showOnWorldMap({location.x, location.y, location.floor});
                return;
            }
        return;
    }
}
