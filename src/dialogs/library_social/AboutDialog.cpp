/*
 * Shows version, build and credit lines in a small window and scrolls a line of thanks through a
 * clipped strip at its bottom. The object belongs to its window once OpenWindow has built one: the
 * destroy handler deletes it, so it must come from new and must not be used after the window is
 * gone. Draw repaints everything from the window's current position, and the scroll position is
 * worked out afresh from the time since opening, with no per-frame state.
 */
#include "dialogs/library_social/AboutDialog.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "protocol/ClientVersion.h"

#include <algorithm>
#include <ctime>

#ifndef TALVRIN_REVISION
// Stands in when the build does not define a revision, so that the version line still compiles.
#define TALVRIN_REVISION "00000000"
#endif

namespace {

constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t TextColor = 0xffc0c0c0;
constexpr uint32_t DimTextColor = 0xff969696;
constexpr int FirstYear = 2025;
constexpr int MsPerPixel = 15;

constexpr char SecondCreditLine[] = "Made by the Talvrin Online team and its players.";
constexpr char ThirdCreditLine[] = "Talvrin Online is a trademark of its makers.";
constexpr char Credits[] =
    "Special thanks to: every tester of the development server, the guild leaders, the translators, "
    "the wiki writers, the artists of the community, and everyone who sent a bug report";

// tm_year counts from 1900, so 126 means 2026. If the local time can't be had, FirstYear is the
// answer.
int LocalYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    return localtime_r(&now, &local) ? local.tm_year + 1900 : FirstYear;
}

} // namespace

AboutDialog::AboutDialog(KWindow& window)
    : window(&window), gui(window.GetGUI()), openedAt(KWindow::GetTicks()),
      firstCreditLine(CopyrightLine(LocalYear())) {}

// A clock set too early can't make the range run backwards: 2019 gives "2020-2025", while 2027
// gives "2020-2027".
std::string AboutDialog::CopyrightLine(int localYear) {
    return "Copyright (c) Talvrin Online 2020-" + std::to_string(std::max(localYear, FirstYear));
}

// One round is the text's width plus the window's, less the 20 pixels by which the line starts
// inside the right edge. For a text of 600 in a width of 342 that is 922 pixels or 13830 ms; after
// 15000 ms, 1170 ms of the second round have passed, which gives 78 pixels.
int AboutDialog::CreditsOffset(uint64_t elapsedMs, int textWidth, int width) {
    int64_t span = static_cast<int64_t>(textWidth + width - 20) * MsPerPixel;
    // A span of zero would make the remainder below a division by zero, and a negative one would
    // turn into a huge unsigned number.
    if (span <= 0)
        return 0;
    return static_cast<int>(static_cast<int64_t>(elapsedMs % static_cast<uint64_t>(span)) / MsPerPixel);
}

GUIControl* AboutDialog::OpenWindow() {
    if (GUIControl* open = gui->FindStayingWindow(WindowId))
        return open;
    // Set again here so that the scrolling starts with the window and not with the object's
    // construction.
    openedAt = static_cast<uint32_t>(KWindow::GetTicks());
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(window->GetWidth() / 2 - 171, window->GetHeight() / 2 - 110, Width, Height);
    dialog->SetTitle("About");
    dialog->onAfterDraw = [this] { Draw(); };
    // The window owns this object: however the window goes, the object goes with it.
    dialog->AddDestroyHandler([this] { delete this; });
    gui->AddControl(dialog, true);
    auto* close = new GUIButton;
    close->id = CloseButtonId;
    close->SetText("Close");
    close->SetRect(dialog->x + 99, dialog->y + 210, 120, 25);
    close->onClick = [this](int, int) { Close(); };
    dialog->AddChild(close, true);
    gui->defaultButtonId = CloseButtonId;
    return dialog;
}

// The removal is only queued because this runs inside the click handler of a button in that
// window; destroying the window at once would delete this object and the running handler.
void AboutDialog::Close() {
    gui->ReleaseDefaultButton(CloseButtonId);
    gui->RemoveLater(WindowId);
}

void AboutDialog::Draw() {
    GUIControl* dialog = gui->FindWindow(WindowId);
    if (!dialog)
        return;
    int x = dialog->x;
    int y = dialog->y;
    int w = dialog->requestedWidth;
    KGraphics* graphics = window->GetGraphics();
    graphics->DrawBevelBox(x + 10, y + 28, w - 20, 139, dialog->lightColor, dialog->darkColor, PanelFill);
    graphics->DrawBevelBox(x + 10, y + 177, w - 20, 25, dialog->lightColor, dialog->darkColor, PanelFill);
    DrawOutlinedText(graphics, "Talvrin Online " + std::to_string(ClientVersion), x + 20, y + 35, TextColor);
    DrawOutlinedText(graphics, std::string(TALVRIN_REVISION) + " built on " + __DATE__ + " " + __TIME__, x + 20, y + 50,
             TextColor);
    DrawOutlinedText(graphics, firstCreditLine, x + 20, y + 75, TextColor);
    DrawOutlinedText(graphics, SecondCreditLine, x + 20, y + 90, TextColor);
    DrawOutlinedText(graphics, ThirdCreditLine, x + 20, y + 105, DimTextColor);
    DrawOutlinedText(graphics, "Talvrin contains third party software. See the", x + 20, y + 130, TextColor);
    DrawOutlinedText(graphics, "licenses in the application directory.", x + 20, y + 145, TextColor);
    // The tick counter is 32 bits wide; the difference survives its wrap.
    uint32_t elapsed = static_cast<uint32_t>(KWindow::GetTicks()) - static_cast<uint32_t>(openedAt);
    int travelled = CreditsOffset(elapsed, DefaultTextWidth(window, Credits), w);
    // Keeps the moving line inside its panel, as it starts near the right edge and leaves on the
    // left. The clip must be reset afterwards, or it would also cut what is drawn next.
    graphics->SetClip(static_cast<float>(x + 11), static_cast<float>(y + 182), static_cast<float>(x + w - 12),
                      static_cast<float>(y + 197));
    DrawOutlinedText(graphics, Credits, x + w - travelled - 20, y + 182, TextColor);
    graphics->ResetClip();
}
