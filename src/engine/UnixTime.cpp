/*
 * Reads the system's wall clock; 1999 ms counts as second 1.
 */
#include "engine/UnixTime.h"

#include "platform/SystemClock.h"

int64_t UnixTimeMillis() {
    return SystemUnixMilliseconds();
}

int64_t UnixTimeSeconds() {
    return UnixTimeMillis() / 1000;
}
