#pragma once
#include <string>

#include <sys/types.h>

// Writes the whole content to a new file next to path, with that mode (by default readable by
// the owner only), flushes it to the disk and renames it over path, so that an interrupted
// write leaves the old file whole. False when any step fails; the old file is then untouched
// and no temporary is left.
bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t mode = 0600);
