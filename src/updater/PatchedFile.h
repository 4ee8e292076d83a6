#pragma once
#include <optional>
#include <string>
#include <vector>

// Puts the staged files of these bare names from the staging folder in place of the installed
// ones in the installation folder, all of them or none. Each staged file is first copied next to
// its installed one; only when every copy is whole are they renamed over the installed ones, each
// old one kept under a second name until all are in place, so that a step that fails puts back
// the ones already moved. Whenever the updater stops, each installed name holds the old file or
// the whole new one, and the staged files go only once all new ones are in place, so a later run
// finishes an update that was cut short.
// Nothing when every staged file is in place (names with nothing staged are left alone);
// otherwise the name of the file that failed, with the installation as it was: a folder unknown
// (""), a staged file that is no plain file of this user, or a step that failed.
std::optional<std::string> InstallPatchedFiles(const std::vector<std::string>& names,
                                               const std::string& stagingFolder,
                                               const std::string& installFolder);
