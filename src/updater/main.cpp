// The updater `patch`: started by the client once it has staged an update, it waits for the
// client to end, puts the staged client and graphics file in place of the installed ones and
// starts the client again. It shows a box only when something went wrong, and always ends
// with status 0. Arguments and environment, but for the folders, are ignored.
#include "updater/PatchedFile.h"
#include "updater/UpdaterPlatform.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

// Names as the client's platform calls them.
const char ClientName[] = "Talvrin";
const char GraphicsFileName[] = "talvrin.gfx";
// Time for the client that started us to end.
constexpr auto ClientExitWait = std::chrono::milliseconds(1000);

void ShowMoveFailure(const std::string& name) {
    ShowUpdaterBox("Patching Error",
                   "Patching failed - could not copy " + name +
                       ".\n\nYour client might be up to date, or you must redownload and reinstall from "
                       "our website.",
                   BoxKind::Warning);
}

} // namespace

int main() {
    std::this_thread::sleep_for(ClientExitWait);
    std::string staging = GetStagingFolder();
    std::string install = GetInstallFolder();
    if (std::optional<std::string> failed = InstallPatchedFiles({ClientName, GraphicsFileName}, staging, install)) {
        ShowMoveFailure(*failed);
        return 0;
    }
    if (!StartProgram(install + "/" + ClientName))
        ShowUpdaterBox("Patching Complete", "Patching finished - please restart the Talvrin Online client.",
                       BoxKind::Information);
    return 0;
}
