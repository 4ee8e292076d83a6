#include "login/PatchDialog.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUILine.h"
#include "gui/KGUI.h"
#include "login/GameWebsite.h"
#include "login/UpdateArchive.h"
#include "login/WebService.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/PlatformName.h"
#include "platform/StagingFolder.h"
#include "protocol/ClientVersion.h"

namespace {

constexpr int Width = 400;
constexpr int Height = 150;
constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t BarFill = 0x64808080;
constexpr uint32_t StepTextColour = 0xffc8c8c8;

} // namespace

PatchDialog::PatchDialog(KWindow& window, int version, int focusAfterClose)
    : package(std::make_unique<UpdatePackage>()), window(&window), gui(window.GetGUI()),
      version(version == 0 ? DefaultVersion : version), focusAfterClose(focusAfterClose) {
    package->address = UpdatePackageAddress(this->version);
    // An offer of the running version or an older one would put an old client in place.
    if (this->version <= ClientVersion) {
        package->failed = true;
        package->error = "Version " + std::to_string(this->version) + " is not newer than this client's " +
                         std::to_string(ClientVersion);
    }
}

PatchDialog::~PatchDialog() {
    transfers.Abort(download);
    // One that found the window of another at work (a second "Patch" while downloading) leaves it.
    if (!opened)
        return;
    gui->RemoveLater(WindowId);
    gui->focus = gui->FindScreenControl<GUIControl>(focusAfterClose);
}

bool PatchDialog::OpenWindow() {
    if (gui->FindStayingWindow(WindowId))
        return false;
    opened = true;
    int x = window->GetWidth() / 2 - Width / 2;
    int y = window->GetHeight() / 2 - Height / 2;
    auto* dialog = new GUIDialog;
    dialog->id = WindowId;
    dialog->SetRect(x, y, Width, Height);
    dialog->SetTitle("Patching");
    gui->AddControl(dialog, true);
    dialog->onAfterDraw = [this] { DrawProgress(); };
    auto* line = new GUILine;
    line->SetRect(x + 7, y + 105, Width - 14, 1);
    dialog->AddChild(line, true);
    auto* cancel = new GUIButton;
    cancel->id = CancelButtonId;
    cancel->SetRect(x + 140, y + 115, 120, 25);
    cancel->SetText("Cancel");
    cancel->onClick = [this](int, int) { OnCancel(); };
    dialog->AddChild(cancel, true);
    if (!package->failed)
        download = WebService::Download(transfers, *package);
    downloading = true;
    return true;
}

// 1. The window is gone (cancelled or closed): end. 2. A failure shown already: go on (the
// box is up). 3. Failed: the "Patching Error" box, end. 4. Still downloading: go on. 5. Done:
// stage the archive, start the updater, end.
bool PatchDialog::Poll() {
    // A cancelled window may still wait for its removal: nothing of the download is used then.
    if (cancelled || !gui->FindWindow(WindowId))
        return false;
    if (!package)
        return true;
    transfers.Poll();
    if (!package->done && !package->failed) {
        WebProgress progress = transfers.Progress(download);
        WebService::ProgressCallback(&package->progress, static_cast<double>(progress.expected),
                                     static_cast<double>(progress.received));
    }
    if (package->failed) {
        ShowFailure(package->error);
        return false;
    }
    if (!package->done)
        return true;
    downloading = false;
    Install();
    return false;
}

void PatchDialog::ShowFailure(const std::string& error) {
    gui->ShowMessageBox("Patching Error",
                        error + ". Download the update from " + std::string(GameWebsiteHost) + ".");
    package.reset();
}

// The staged files are the updater's from here on: the client ends even when the updater cannot
// be started, so that the player can run it by hand.
void PatchDialog::Install() {
    std::string refusal = StageUpdateArchive(package->data, GetStagingFolderPath());
    if (!refusal.empty()) {
        ShowFailure(refusal);
        return;
    }
    std::string updater = GetExecutableName("patch");
    if (!StartProgram(updater))
        ShowSystemMessageBox("Patching",
                             "Patch files downloaded - please run " + updater +
                                 " manually with admin privileges.",
                             0);
    handedOver = true;
}

void PatchDialog::DrawProgress() {
    GUIControl* dialog = gui->FindWindow(WindowId);
    if (!dialog)
        return;
    KGraphics* graphics = window->GetGraphics();
    int x = static_cast<int>(dialog->x);
    int y = static_cast<int>(dialog->y);
    int w = static_cast<int>(dialog->requestedWidth);
    int h = static_cast<int>(dialog->requestedHeight);
    uint32_t light = gui->root->darkColor;
    uint32_t dark = gui->root->lightColor;
    graphics->DrawBevelBox(x + 10, y + 30, w - 20, h - 85, light, dark, PanelFill);
    graphics->DrawBevelBox(x + 20, y + 40, w - 40, 25, light, dark, PanelFill);
    if (package)
        graphics->FillRect(BarFill, x + 21, y + 41, package->progress * (w - 42) / 100, 23);
    Color colour = Color::FromValue(StepTextColour);
    graphics->DrawText(downloading ? "Step 1/2: Downloading patch..." : "Step 2/2: Applying patch...", x + 20,
                       y + 70, &colour, true, nullptr);
}

void PatchDialog::OnCancel() {
    cancelled = true;
    gui->RemoveLater(WindowId);
    gui->focus = gui->FindScreenControl<GUIControl>(focusAfterClose);
}
