#pragma once
#include <cstddef>
#include <string>

// One update download: written by the transfer's callbacks and read by the patch dialog, both
// on the main thread. `data` is complete once `done` is set.
struct UpdatePackage {
    // The archive, whole, in memory; at most MaxUpdatePackageBytes.
    std::string data;
    // Percent 0 to 100 of the announced length; 0 while the length is unknown.
    int progress = 0;
    bool done = false;
    bool failed = false;
    std::string address;
    std::string error;
};

// A longer download fails: no client release comes near it.
inline constexpr size_t MaxUpdatePackageBytes = 256 * 1024 * 1024;

// The download host, the version in decimal, "/talvrin_", the version, "_" and the platform's
// name in lower case, ".zip".
std::string UpdatePackageAddress(int version);
