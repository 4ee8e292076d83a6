#pragma once

// The in-client update download in its smallest form: there is no download yet, so the
// "Patching" window never opens and polling ends at once, leaving the client running.
class PatchDialog {
public:
    explicit PatchDialog(int version) : version(version) {}

    void OpenWindow() {}
    // True while the download goes on.
    bool Poll() { return false; }

    // The version the download is for.
    const int version;
};
