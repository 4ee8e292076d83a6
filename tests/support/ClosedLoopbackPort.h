#pragma once
#include <cstdint>

// A loopback port that was free a moment ago and on which nothing listens: connecting to it is
// refused.
uint16_t ClosedLoopbackPort();
