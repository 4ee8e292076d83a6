#pragma once
#include <string>

// The update's staging folder, decided here alone: the client stages an update there and the
// updater, which links nothing of the client but compiles this file too, takes it from there.
// Were the two to read the variables differently, an update would be staged where the updater
// never looks, and silently skipped.

// The path as a folder: absolute, lexically normal, without a trailing separator, and never the
// filesystem root. Empty when it is not such a folder.
std::string UsableFolder(const std::string& path);
// The variable's value as UsableFolder takes it; empty when unset.
std::string FolderFromEnvironment(const char* name);
// $XDG_DATA_HOME, else $HOME/.local/share, followed by "/TalvrinOnline" (per user: no
// administrator rights). Empty when neither variable names a folder.
std::string GetStagingFolderPath();
