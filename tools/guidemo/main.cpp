// guidemo [GRAPHICS_FILE]: opens a window with a dialog, buttons, a popup menu and labels drawn
// with the demo graphics file, so that a person can try the GUI toolkit under a display.

#include "engine/FontRegistry.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/ClassicTheme.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "gui/ModernTheme.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

// Opens a window, loads the sprites and sets the font, theme and style before Demo builds its
// dialog. The main loop then handles events and draws frames until something clears the window's
// running flag. User actions come back through callbacks that capture the Demo, which report by
// changing one shared status label or end the loop through the window.
constexpr int windowWidth = 880;
constexpr int windowHeight = 680;
constexpr int skinSprite = 14557;
constexpr uint32_t skinLight = 0xff3c3c3c;
constexpr uint32_t skinDark = 0xff0a0a0a;
constexpr uint32_t labelColour = 0xffc8c8c8;
constexpr uint32_t backdrop = 0xff281e14;

// Ids start at 1, leaving 0 for the menu entry that has no callback.
enum MenuItem { ModernItem = 1, ClassicItem, DisabledItem, QuitItem };

// The demo dialog and what its controls do.
class Demo {
public:
    // KGUI::Install must have run on this window first, because the GUI pointer is dereferenced
    // here. The callbacks capture this, so the Demo must stay at the same address while controls
    // can call them.
    explicit Demo(KWindow& window) : window(window), gui(*window.GetGUI()) {}

    void Build() {
        auto* dialog = new GUIDialog;
        dialog->SetRect(0, 0, 380, 230);
        dialog->SetTitle("Talvrin toolkit");
        dialog->id = 100;
        gui.AddControl(dialog, true);
        dialog->AddFlags(GUIControlFlag::ResizableWidth | GUIControlFlag::ResizableHeight);
        dialog->SetSizeLimits(300, 700, 200, 500);
        dialog->onRightPress = [this] {
            OpenMenu(static_cast<int>(gui.mouseX), static_cast<int>(gui.mouseY));
        };

        AddLabel(dialog, 15, 30, "Drag the title, resize from the edges,");
        AddLabel(dialog, 15, 46, "right-click for the menu, Enter for the message box.");
        status = AddLabel(dialog, 15, 80, "Nothing chosen yet.");

        GUIButton* message = AddButton(dialog, 15, 120, "Message box");
        message->id = 101;
        message->onClick = [this](int, int) {
            gui.ShowMessageBox("Message", "Hello from the toolkit.");
            SetStatus("The message box opened.");
        };
        // This must match the id given to the message button, or Enter no longer reaches it.
        gui.defaultButtonId = 101;

        GUIButton* menu = AddButton(dialog, 135, 120, "Menu");
        // The position is read at click time, not when the button is built, so the menu opens at
        // the button's current place. A button at y = 120 with height 25 puts the menu at y = 145.
        menu->onClick = [this, menu](int, int) { OpenMenu(menu->x, menu->y + menu->height); };
        menu->SetTooltipText("Opens the popup menu below the button");

        GUIButton* toggle = AddButton(dialog, 255, 120, "Toggle");
        toggle->onClick = [this, toggle](int, int) {
            toggle->SetToggled(!toggle->toggled);
            SetStatus(toggle->toggled ? "The toggle is on." : "The toggle is off.");
        };

        GUIButton* disabled = AddButton(dialog, 15, 160, "Disabled");
        disabled->AddFlags(GUIControlFlag::Disabled);

        GUIButton* quit = AddButton(dialog, 135, 160, "Quit");
        quit->onClick = [this](int, int) { window.SetRunning(false); };

        // Centring comes last because the controls were placed from the dialog's starting position
        // of 0, 0.
        dialog->CenterOnScreen();
    }

private:
    GUIText* AddLabel(GUIControl* parent, int dx, int dy, const std::string& text) {
        auto* label = new GUIText;
        // Offsets are added to the parent's current position, so the parent's rectangle has to be
        // set before its children are made.
        label->SetRect(parent->x + dx, parent->y + dy, 0, 0);
        label->text = text;
        parent->AddChild(label, true);
        return label;
    }

    GUIButton* AddButton(GUIControl* parent, int dx, int dy, const std::string& text) {
        auto* button = new GUIButton;
        button->SetRect(parent->x + dx, parent->y + dy, 110, 25);
        button->SetText(text);
        parent->AddChild(button, true);
        return button;
    }

    void OpenMenu(int x, int y) {
        auto* menu = new GUIMenu;
        // Five entries of 20 plus 6 give a height of 106; a sixth entry would need 126, so change
        // the count along with the items below.
        menu->SetRect(x, y, 160, 5 * 20 + 6);
        auto choose = [this](int id) { Choose(id); };
        menu->AddItem(ModernItem, "Modern theme", true, nullptr, choose);
        menu->AddItem(ClassicItem, "Classic theme", true, nullptr, choose);
        menu->AddItem(0, "", true, nullptr, nullptr);
        menu->AddItem(DisabledItem, "Not available", false, nullptr, choose);
        menu->AddItem(QuitItem, "Quit", true, nullptr, choose);
        gui.AddControl(menu, true);
    }

    // Each menu entry except the one with id 0 shares this handler, and an id without a case, such
    // as DisabledItem, changes nothing.
    void Choose(int id) {
        switch (id) {
        case ModernItem:
            gui.SetTheme(new ModernTheme);
            SetStatus("Modern theme chosen.");
            break;
        case ClassicItem:
            gui.SetTheme(new ClassicTheme);
            SetStatus("Classic theme chosen.");
            break;
        case QuitItem:
            window.SetRunning(false);
            break;
        default:
            break;
        }
    }

    // The label pointer is null until Build has created it, so Build must run before this is
    // called.
    void SetStatus(const std::string& text) { status->text = text; }

    KWindow& window;
    KGUI& gui;
    GUIText* status = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    const std::string graphicsFile = argc > 1 ? argv[1] : DEMO_GRAPHICS_FILE;
    KWindow window;
    KGUI& gui = KGUI::Install(window);
    window.SetInitialSize(windowWidth, windowHeight);
    window.SetTitle("GUI toolkit demo", true);
    // The graphics engine is only attempted once the native window exists, as || stops at the
    // first failure.
    if (!window.CreateNativeWindow(false) || !window.CreateGraphicsEngine(3)) {
        std::fprintf(stderr, "guidemo: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // Both failure results, 0 and 1, are refused here, so drawing never starts without a loaded
    // file.
    if (window.GetSpriteStore()->Load(graphicsFile) <= 1) {
        std::fprintf(stderr, "guidemo: cannot read the graphics file %s\n", graphicsFile.c_str());
        return 1;
    }
    ApplyFont(window, FontRegistry().front());

    gui.SetTheme(new ModernTheme);
    gui.root->SetThemeInsets(5, 6, 8, 9);
    gui.root->SetStyleRecursive({skinSprite, 0, skinLight, skinDark, 0x00000000, labelColour});
    Demo demo(window);
    demo.Build();

    KGraphics* graphics = window.GetGraphics();
    while (window.IsRunning()) {
        window.ProcessEvents();
        // Queued events are dropped unread, since the demo reacts through its control callbacks.
        while (window.HasEvents()) {
            window.PopEvent();
        }
        // When a scene cannot begin, the frame is skipped but the loop still handles events and
        // sleeps. Tooltips are drawn after the controls so that they lie on top.
        if (graphics->BeginScene()) {
            graphics->Clear(backdrop);
            gui.Draw();
            gui.DrawTooltips();
            graphics->Present();
        }
        // The 15 ms pause keeps the loop from spinning and holds it to at most about 66 passes a
        // second.
        SDL_Delay(15);
    }
    return 0;
}
