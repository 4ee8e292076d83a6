#include "panels/SideWindow.h"

#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/SideColumn.h"

#include <algorithm>

SideWindow::~SideWindow() {
    if (GUIDialog* inTree = GetDialog())
        gui->RemoveControl(inTree, true);
}

void SideWindow::HandleRightClick(int x, int y) {
    if (GUIDialog* shown = ShownDialog(); shown && shown->ContainsWithEdges(x, y))
        OnRightClick(x, y);
}

GUIDialog* SideWindow::GetDialog() const {
    // The dialog may have left the tree (and been deleted) without the window knowing: it is
    // looked for by its address before it is read.
    return dialog && gui && gui->root->IsAncestorOf(dialog) ? dialog : nullptr;
}

GUIDialog* SideWindow::ShownDialog() const {
    GUIDialog* inTree = GetDialog();
    return inTree && !inTree->HasFlag(GUIControlFlag::Hidden) ? inTree : nullptr;
}

void SideWindow::Create(KGUI& owner, int id, const std::string& title, int width, int height, int x, int y) {
    gui = &owner;
    dialog = new GUIDialog;
    dialog->id = id;
    bool placed = x >= 0 && y >= 0;
    dialog->SetRect(placed ? x : 0, placed ? y : 0, std::clamp(width, SideColumn::MinWidth, SideColumn::MaxWidth),
                    height);
    dialog->SetSizeLimits(static_cast<float>(SideColumn::MinWidth), static_cast<float>(SideColumn::MaxWidth),
                          static_cast<float>(height), static_cast<float>(height));
    dialog->SetTitle(title);
    owner.AddControl(dialog, false);
}
