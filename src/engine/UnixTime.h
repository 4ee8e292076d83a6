#pragma once
#include <cstdint>

// The wall clock, for dates, countdowns and session lengths.
// Milliseconds since 1970-01-01 00:00 UTC.
int64_t UnixTimeMillis();
// UnixTimeMillis cut (not rounded) to whole seconds.
int64_t UnixTimeSeconds();
