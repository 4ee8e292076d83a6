#pragma once
#include <cstddef>
#include <string>

// Unpacks a downloaded update archive into the staging folder, where the updater finds it.
// Only the files of an installation are staged, each from the archive's root under its own name:
// the client executable and the graphics file. Every other entry, the updater among them (a
// running updater cannot replace itself), is checked like them but never written. Every entry is
// checked, and a staged one unpacked into a temporary file, before any staged file changes: a
// refused archive leaves the folder as it was, and nothing is ever written outside it.

// An entry that declares more is refused unread.
inline constexpr size_t MaxStagedFileBytes = 256 * 1024 * 1024;
// More entries than this are refused before any is read.
inline constexpr int MaxArchiveEntries = 16;
// An entry of more than MinCheckedRatioBytes that unpacks to more than this many times its
// packed size is refused as a zip bomb: executables and graphics files pack far less tightly.
inline constexpr unsigned MaxPackingRatio = 100;
inline constexpr size_t MinCheckedRatioBytes = 1024 * 1024;

// Empty on success, else why the archive was refused (one sentence without its full stop).
// The folder is made, owner-only, when it is missing; one that is not ours alone is refused.
std::string StageUpdateArchive(const std::string& archive, const std::string& folder);
