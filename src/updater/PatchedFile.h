#pragma once
#include <string>

// Puts the staged file of that bare name from the staging folder in place of the installed one
// in the installation folder. The staged file is first copied next to the installed one and
// then renamed over it, so that the installed name always holds the old file or the whole new
// one, whenever the updater stops; the staged file goes only once the new one is in place.
// True when nothing was staged under the name (nothing to do) or the file was put in place;
// false, with the installed file untouched, when either folder is unknown ("") or a step failed.
bool MovePatchedFile(const std::string& name, const std::string& stagingFolder, const std::string& installFolder);
