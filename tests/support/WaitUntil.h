#pragma once
#include <chrono>
#include <functional>

// Polls `done` until it holds or `limit` has passed (for work of other threads and processes);
// false on time-out.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
