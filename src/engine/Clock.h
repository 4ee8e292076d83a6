#pragma once

// A 32-bit millisecond tick counted from the client's start: the timer of screen texts,
// dialogs, stores and side windows. Its zero differs from KWindow::GetTicks', so values of
// the two are never compared.
namespace Clock {
// Sets the zero to the current system tick, unless it is set already; main calls it once.
void Start();
// Milliseconds since the zero (set now when needed), wrapping with the system tick counter.
int Now();
} // namespace Clock
