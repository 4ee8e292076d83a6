#pragma once
#include <chrono>
#include <functional>

// How long a wait for another thread or process may take. Generous, because a loaded machine (a
// whole parallel test run on two cores) can hold a test program, the development server or the
// client back for many seconds; a wait whose condition holds returns as soon as it does.
inline constexpr std::chrono::seconds WaitLimit{60};

// Polls `done` until it holds or `limit` has passed (for work of other threads and processes);
// false on time-out.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = WaitLimit);
