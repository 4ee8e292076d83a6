#include "dialogs/items_economy/ItemLibraryWindow.h"

#include "gui/GUITextbox.h"

namespace {

// The information box: 310 wide at (540, 30), 107 lower than the window.
constexpr int InformationLeft = 540;
constexpr int InformationTop = 30;
constexpr int InformationWidth = 310;
constexpr int InformationHeightLess = 107;

} // namespace

ItemLibraryWindow::ItemLibraryWindow(PlayerStore&) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Item Library");
    information = new GUITextbox;
    information->AddFlags(GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
    information->SetRect(InformationLeft, InformationTop, InformationWidth, Height - InformationHeightLess);
    AddChild(information, true);
    information->SetText(NothingText);
}

void ItemLibraryWindow::TradeInfoText(const std::string& text) {
    information->SetText(text);
    information->EnableScrollbar();
}

std::string ItemLibraryWindow::GetInformationText() const {
    return information->GetText();
}
