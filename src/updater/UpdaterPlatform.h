#pragma once
#include <string>

// The few system services the updater needs, kept apart from the client's own: it links
// nothing of the client.

// Where the client stages an update (GetStagingFolderPath; it need not exist: then nothing is
// staged). Empty when there is none, or when the folder is not a real folder of this user that
// only this user can open: files others could place there are never installed.
std::string GetStagingFolder();
// The folder of the running updater, which is the installation folder. Empty when unknown.
std::string GetInstallFolder();

enum class BoxKind { Warning, Information };
// A box without owner window; with no display the caption and text go to standard error.
void ShowUpdaterBox(const std::string& caption, const std::string& text, BoxKind kind);

// Starts the program at that absolute path, without arguments and without a shell. False when
// it could not be started.
bool StartProgram(const std::string& path);
