#pragma once
#include "login/UpdatePackage.h"
#include "login/WebTransfers.h"

#include <memory>

class KGUI;
class KWindow;

// The "Patching" window: downloads a client version's archive with a progress bar, stages it
// for the updater, starts the updater and asks the client to end. `Main::RunModal` drives it:
// OpenWindow once, then one Poll per frame while it answers true. The download runs on the
// dialog's own transfers, moved on by Poll, so no thread of its own outlives it; deleting the
// dialog aborts the download.
class PatchDialog {
public:
    static constexpr int WindowId = 210;
    static constexpr int CancelButtonId = 211;
    // What a version of 0 stands for.
    static constexpr int DefaultVersion = 475;

    // `focusAfterClose`: the control that gets the keyboard when the window goes (none there on
    // the login screen). A version at or below the running client's is refused: the first Poll
    // shows why, and nothing is downloaded.
    PatchDialog(KWindow& window, int version, int focusAfterClose);
    ~PatchDialog();
    PatchDialog(const PatchDialog&) = delete;
    PatchDialog& operator=(const PatchDialog&) = delete;

    // False when a "Patching" window is open already; otherwise opens it and starts the download.
    bool OpenWindow();
    // True while the modal loop shall go on; see the algorithm in the source.
    bool Poll();
    void DrawProgress();
    void OnCancel();
    // The updater has the staged files: the client must end now, without saving its settings,
    // so that the updater can replace its files.
    bool HandedOver() const { return handedOver; }

    int GetVersion() const { return version; }
    // Null once a failure has been shown.
    const UpdatePackage* GetPackage() const { return package.get(); }

private:
    void ShowFailure(const std::string& error);
    void Install();

    std::unique_ptr<UpdatePackage> package;
    KWindow* window;
    KGUI* gui;
    // It built the "Patching" window, which goes with it.
    bool opened = false;
    bool downloading = false;
    int version;
    int focusAfterClose;
    WebTransfers transfers;
    WebTransfers::Id download = 0;
    bool cancelled = false;
    bool handedOver = false;
};
