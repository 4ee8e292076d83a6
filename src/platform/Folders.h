#pragma once
#include <string>

// The user's folders, without a trailing separator. An empty result means the system could not
// give the folder.

// Per-user configuration: $XDG_CONFIG_HOME, else $HOME/.config, else the working folder. Never
// the filesystem root: a candidate that is the root is skipped, and when even the working
// folder is the root the answer is empty.
std::string GetAppDataPath();
// ~/Desktop when it exists, else the home folder.
std::string GetDesktopPath();
// The running program's folder, "/" and the file name. When the folder cannot be found the
// bare name is returned, so that it stays relative to the working folder.
std::string GetExecutablePath(const std::string& fileName);
// Creates the folder (and missing parents) readable by the owner only; an existing folder of
// ours is narrowed to the owner. False when the folder does not exist afterwards.
bool CreatePrivateFolder(const std::string& path);
