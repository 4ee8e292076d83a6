#pragma once
#include <string>

#include <sys/types.h>

// Writes the whole content to a new file next to path, with that mode (by default readable by
// the owner only), flushes it to the disk, renames it over path and flushes the folder, so
// that an interrupted write leaves the old file or the new one whole. False when any step
// fails; the old file is then untouched, no temporary is left and, when asked for, `error`
// holds the system's reason.
bool WriteFileAtomically(const std::string& path, const std::string& content, mode_t mode = 0600,
                         std::string* error = nullptr);

// Removes what writes to path that were cut short (a kill, a power loss) left beside it: the
// temporaries WriteFileAtomically names after path, once they are older than a minute, so that
// one that another process is still writing is left alone.
void RemoveStaleTemporaries(const std::string& path);
