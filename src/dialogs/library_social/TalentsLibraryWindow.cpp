/*
 * Reuses the talents window as a read-only viewer for the trees in the library store. Update
 * compares the store's trees with its own copy, and only on a difference shows the first tree and
 * rebuilds the buttons; a button then passes its tree to SetState. Points and levels are passed as
 * zero throughout, as nothing can be spent here.
 */
#include "dialogs/library_social/TalentsLibraryWindow.h"

#include "gui/GUIButton.h"
#include "protocol/Vocations.h"
#include "stores/LibraryStore.h"

namespace {

constexpr int ButtonWidth = 105;
constexpr int ButtonHeight = 32;
constexpr int ButtonGap = 10;
constexpr int FirstButtonY = 40;
constexpr int ButtonStep = 40;
constexpr int PlainSprite = 12009;
constexpr int LitSprite = 12010;

} // namespace

TalentsLibraryWindow::TalentsLibraryWindow(LibraryStore& library, Hooks hooks)
    : TalentsWindow(WindowId, true, std::move(hooks)), subclassButtons(new GUIControl), library(library) {
    AddChild(subclassButtons, true);
    connection = library.changed.Connect([this] { Update(); });
    library.GetSubclasses();
    Post([this] { Update(); });
}

TalentsLibraryWindow::~TalentsLibraryWindow() = default;

std::vector<GUIControl*> TalentsLibraryWindow::GetSubclassButtons() const {
    std::list<GUIControl*> children = subclassButtons->GetChildren();
    return {children.begin(), children.end()};
}

void TalentsLibraryWindow::Update() {
    const std::vector<TalentTree>& current = library.GetTalentTrees();
    // Other changes of the store end here, which keeps the tree the player picked.
    if (current == trees)
        return;
    trees = current;
    SetState(0, Levels{}, trees.empty() ? TalentTree{} : trees.front());
    subclassButtons->DeleteChildren();
    for (size_t i = 0; i < trees.size(); ++i) {
        auto* button = new GUIButton;
        // Buttons sit 115 left of the window's edge, at y + 40, y + 80 and so on.
        button->SetRect(x - ButtonWidth - ButtonGap, y + FirstButtonY + ButtonStep * static_cast<int>(i), ButtonWidth,
                        ButtonHeight);
        button->normalSprite = PlainSprite;
        button->hoverSprite = LitSprite;
        button->pressedSprite = LitSprite;
        button->disabledSprite = PlainSprite;
        button->SetText(GetVocationName(trees[i].subclass));
        // Captures the index, not a reference, because assigning trees can move its elements; the
        // bound is tested at the click.
        button->onClick = [this, i](int, int) {
            if (i < trees.size())
                SetState(0, Levels{}, trees[i]);
        };
        subclassButtons->AddChild(button, true);
    }
}
