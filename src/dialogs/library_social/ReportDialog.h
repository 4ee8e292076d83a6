#pragma once

// The "Report" window, made when the player first opens it. Its window comes with the dialog; until
// then it opens none.
class ReportDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
