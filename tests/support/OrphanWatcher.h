#pragma once
#include <functional>

// For tests of what outlives a killed process. What the body returns, run in a process of its own
// that becomes the parent of every orphan its children leave (as init would, but one the test can
// wait for). Whatever is left of them is ended afterwards; a body that hangs past twice the wait
// limit ends by the alarm (-1).
int InWatcher(const std::function<int()>& body);

// What a test or benchmark program killed from outside (a test run's time-out) leaves. In a
// watcher, a stand-in for the program runs `start` and then waits; once `start` has answered true
// (in any process the program forked), the program is killed. 0 when the `started` processes it
// started end by SIGKILL with it; 1 when one outlives it or ends otherwise; 4 when `start`
// answered false.
int LeftByKilledProgram(const std::function<bool()>& start, int started);
