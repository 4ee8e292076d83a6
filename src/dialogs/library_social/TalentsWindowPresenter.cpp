/*
 * Keeps one editable talent window in step with two stores. Toggle builds it hidden and wires its
 * hooks to the owner's requests; a change signal from either store runs Refresh, which looks the
 * window up by id, fills it and unhides it. No window pointer is kept, so after the window is gone
 * a signal finds nothing and does nothing.
 */
#include "dialogs/library_social/TalentsWindowPresenter.h"

#include "gui/KGUI.h"
#include "stores/LibraryStore.h"
#include "stores/PlayerStore.h"

TalentsWindowPresenter::TalentsWindowPresenter(KGUI& gui, PlayerStore& player, LibraryStore& library,
                                               Requests requests)
    : gui(gui), player(player), library(library), requests(std::move(requests)),
      // Owned connections: the stores may outlive the game screen that owns the presenter.
      playerConnection(player.changed.Connect([this] { Refresh(); })),
      libraryConnection(library.changed.Connect([this] { Refresh(); })) {}

TalentsWindowPresenter::~TalentsWindowPresenter() = default;

TalentsWindow* TalentsWindowPresenter::Window() const {
    return dynamic_cast<TalentsWindow*>(gui.FindWindow(WindowId));
}

void TalentsWindowPresenter::Toggle() {
    // A window whose close is queued goes first, so that it is opened anew.
    if (GUIControl* open = gui.FindStayingWindow(WindowId)) {
        gui.RemoveControl(open, true);
        return;
    }
    TalentsWindow::Hooks hooks;
    hooks.save = [this](const TalentsWindow::Levels& levels) {
        if (requests.saveLevels)
            requests.saveLevels(levels);
        library.GetSubclasses();
    };
    hooks.reset = [this] {
        if (requests.reset)
            requests.reset();
        library.GetSubclasses();
    };
    hooks.confirm = requests.confirm;
    hooks.learnMore = requests.learnMore;
    auto* window = new TalentsWindow(WindowId, false, std::move(hooks));
    window->AddFlags(GUIControlFlag::Hidden);
    gui.AddControl(window, true);
    window->CenterOnScreen();
    // With no subclasses there is no tree to show yet, so the window stays hidden until a later
    // change signal reaches Refresh.
    if (library.GetSubclasses().empty())
        return;
    Refresh();
}

void TalentsWindowPresenter::Refresh() {
    TalentsWindow* window = Window();
    if (!window)
        return;
    // A subclass without a tree ends in Clear, and the window is still unhidden below, offering
    // "Learn more".
    if (std::optional<TalentTree> tree = library.FindTalentTree(player.subclass)) {
        TalentsWindow::Levels levels{};
        // Reads all 30 slots, so talentLevels must hold at least that many.
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = player.talentLevels[i];
        window->SetState(player.talentPoints, levels, *tree);
    } else {
        window->Clear();
    }
    window->SetFreeReset(player.freeTalentReset);
    window->ClearFlags(GUIControlFlag::Hidden);
}
