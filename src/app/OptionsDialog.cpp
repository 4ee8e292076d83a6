// The options window: building it with its tab strip and five pages, switching pages, the
// panel and frame-rate hook drawn every frame, and closing.
#include "app/OptionsDialog.h"

#include "app/Main.h"
#include "app/OptionsHotkeysControl.h"
#include "app/OptionsInterfaceControl.h"
#include "app/OptionsMouseControl.h"
#include "app/OptionsScreenControl.h"
#include "app/OptionsSystemControl.h"
#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/DialogControls.h"
#include "settings/Options.h"

namespace {

constexpr int Width = 432;
constexpr int Height = 620;
constexpr int TabsX = 20;
constexpr int TabsY = 38;
constexpr int TabsWidth = 392;
constexpr int TabsHeight = 20;
// Five tabs of 78 take 390 of the strip's 392 pixels, so a sixth tab or a wider one would not fit.
constexpr int TabSize = 78;
constexpr uint32_t TabStripFill = 0x32000000;
constexpr uint32_t TabFill = 0;
constexpr int LineX = 7;
constexpr int LineY = 575;
constexpr int LineWidth = 418;
// Centres the button: 156 + 120 + 156 is the window's width of 432.
constexpr int CloseX = 156;
constexpr int CloseY = 585;
constexpr int CloseWidth = 120;
constexpr int CloseHeight = 25;
constexpr int PanelInset = 10;
constexpr int PanelTop = 30;
// The panel is 620 - 85 = 535 high and runs from 30 to 565, ten pixels above the line at 575.
constexpr int PanelBottomSpace = 85;
constexpr uint32_t PanelFill = 0x1e000000;
constexpr int GrooveX = 20;
constexpr int GrooveY = 224;
constexpr int FpsLabelY = 295;
constexpr uint32_t FpsLabelColor = 0xffdcdcdc;

struct TabPage {
    const char* title;
    int page;
};
// Tabs are added in this order, which is not that of the page numbers: "Screen" comes second but
// is page 3. OpenAtHotkey finds its tab by the title "Hotkeys", so that text must change in both
// places.
constexpr TabPage Tabs[] = {{"Interface", OptionsDialog::InterfacePage},
                            {"Screen", OptionsDialog::ScreenPage},
                            {"Hotkeys", OptionsDialog::HotkeysPage},
                            {"Mouse", OptionsDialog::MousePage},
                            {"System", OptionsDialog::SystemPage}};

} // namespace

// Main and its window must exist already. The GUI is read through the window member, which is
// declared first and so is set first.
OptionsDialog::OptionsDialog() : window(Main::GetInstance()->GetWindow()), gui(window->GetGUI()) {}

OptionsDialog::~OptionsDialog() {
    // The window goes at the next frame: until then it must not call back into this object.
    if (built->dialog)
        built->dialog->afterDrawCallback = nullptr;
    gui->RemoveLater(WindowId);
    // Main's options must still exist when this object is destroyed.
    Main::GetInstance()->GetOptions()->Save();
    FocusChatLine(*gui);
}

bool OptionsDialog::OpenDialog() {
    // An open window stays as it is, wherever it lies among the others.
    if (gui->FindStayingWindow(WindowId))
        return false;
    // Centres the window: in a main window of 1280 by 720 it lands at 640 - 216 = 424 and 360 -
    // 310 = 50. The rectangles of its parts below add this corner themselves.
    int x = window->GetWidth() / 2 - Width / 2;
    int y = window->GetHeight() / 2 - Height / 2;
    auto* dialog = new GUIDialog;
    dialog->SetRect(x, y, Width, Height);
    dialog->SetTitle("Options");
    dialog->id = WindowId;
    gui->AddControl(dialog, true);
    dialog->afterDrawCallback = Draw;
    // The hook is a plain function with a context pointer, so Draw gets its object back from here.
    dialog->afterDrawContext = this;
    *built = BuiltWindow{};
    built->dialog = dialog;
    // However the window goes, the pointers into it go with it.
    dialog->AddDestroyHandler([weak = std::weak_ptr<BuiltWindow>(built), dialog] {
        // A closed window is deleted only at the next frame, and a new one may have been built by
        // then. The comparison keeps the old window's end from emptying the new window's pointers.
        // The weak pointer covers the case that this object has gone first.
        if (auto pages = weak.lock(); pages && pages->dialog == dialog)
            *pages = BuiltWindow{};
    });

    auto* tabs = new GUITabgroup;
    tabs->SetRect(x + TabsX, y + TabsY, TabsWidth, TabsHeight);
    tabs->SetTabSize(TabSize);
    dialog->AddChild(tabs, true);
    built->tabs = tabs;
    tabs->fillColor = TabStripFill;
    for (const TabPage& entry : Tabs) {
        auto* tab = new GUITab;
        tab->title = entry.title;
        tabs->AddTab(tab);
        tab->fillColor = TabFill;
        tab->onLeftPress = [this, page = entry.page] { ShowPage(page); };
    }

    // The pages lay themselves out from a corner at 0, 0, so each is moved to the dialog's corner
    // before it is added.
    auto place = [&](auto* page) {
        page->MoveBy(x, y);
        dialog->AddChild(page, true);
        return page;
    };
    Options& options = *Main::GetInstance()->GetOptions();
    built->interfacePage = place(new OptionsInterfaceControl());
    built->screenPage = place(new OptionsScreenControl(options));
    built->systemPage = place(new OptionsSystemControl());
    built->hotkeysPage = place(new OptionsHotkeysControl(options));
    built->mousePage = place(new OptionsMouseControl());

    auto* line = new GUILine;
    line->SetRect(x + LineX, y + LineY, LineWidth, 1);
    dialog->AddChild(line, true);

    auto* close = new GUIButton;
    close->SetText("Close");
    close->id = CloseId;
    close->SetRect(x + CloseX, y + CloseY, CloseWidth, CloseHeight);
    close->onClick = [this](int, int) { OnClose(); };
    dialog->AddChild(close, true);

    // Comes after all pages are placed, since ShowPage skips those that are still null. It also
    // resets activePage, which may hold the last page of an earlier window.
    ShowPage(InterfacePage);
    return true;
}

void OptionsDialog::OpenAtHotkey(KeybindAction* action) {
    // The answer is not needed: whether the window is new or was open already, the test of
    // hotkeysPage tells if it is this object's own.
    OpenDialog();
    if (!built->hotkeysPage)
        return;
    ShowPage(HotkeysPage);
    // ShowPage switches only the pages, so the strip has to be told separately which tab is
    // active.
    built->tabs->SetActiveTab(built->tabs->FindTab("Hotkeys"));
    built->hotkeysPage->SelectAction(action);
}

// Hides every page but the chosen one and records its number, which Draw reads to decide on the
// System page's extras. Without a window the pointers are null and only the number changes.
void OptionsDialog::ShowPage(int page) {
    activePage = page;
    const std::pair<GUIControl*, int> pages[] = {{built->interfacePage, InterfacePage},
                                                 {built->systemPage, SystemPage},
                                                 {built->hotkeysPage, HotkeysPage},
                                                 {built->screenPage, ScreenPage},
                                                 {built->mousePage, MousePage}};
    for (const auto& [control, number] : pages) {
        if (control)
            control->SetFlag(GUIControlFlag::Hidden, number != page);
    }
}

void OptionsDialog::OnClose() {
    // This runs inside the click of a button that belongs to the window, so the removal is put
    // off. The pointers in built stay until the window is really deleted and its destroy handler
    // empties them.
    gui->RemoveLater(WindowId);
    Main::GetInstance()->GetOptions()->Save();
    FocusChatLine(*gui);
}

void OptionsDialog::Draw(void* context) {
    auto* self = static_cast<OptionsDialog*>(context);
    GUIDialog* dialog = self->built->dialog;
    if (!dialog)
        return;
    KGraphics* graphics = dialog->GetGraphics();
    uint32_t light = self->gui->root->lightColor;
    uint32_t dark = self->gui->root->darkColor;
    int x = dialog->x;
    int y = dialog->y;
    // A sunken panel behind the pages.
    graphics->DrawBevelBox(x + PanelInset, y + PanelTop, dialog->width - 2 * PanelInset,
                           dialog->height - PanelBottomSpace, dark, light, PanelFill);
    // The other pages end here, so the frame-rate box is read only while the System page shows.
    if (self->activePage != SystemPage)
        return;
    int grooveWidth = dialog->width - 2 * GrooveX;
    // A dark line with a light one right below it looks like a groove cut into the panel.
    graphics->FillRect(dark, x + GrooveX, y + GrooveY, grooveWidth, 1);
    graphics->FillRect(light, x + GrooveX, y + GrooveY + 1, grooveWidth, 1);
    Color labelColor = Color::FromValue(FpsLabelColor);
    graphics->DrawText("FPS Limit:", x + GrooveX, y + FpsLabelY, &labelColor, true, nullptr);
    // Reading the box at each draw applies a new limit without a confirming button, and the main
    // loop picks it up on its next round. Half-typed numbers count too: typing 60 passes on 6
    // first, then 60.
    if (auto* box = dynamic_cast<GUITextbox*>(self->gui->FindIn(WindowId, OptionsSystemControl::FpsLimitId)))
        Main::GetInstance()->GetOptions()->SetFpsLimit(ReadLeadingInt(box->GetText()));
}
