#pragma once

// SIGTERM, SIGINT and SIGHUP (a closed terminal, a logout) ask the client to save and end. The
// handlers only note the request, which the main loop reads once a frame; a second signal of
// the kind ends the program at once, so that a client stuck in shut-down can still be stopped.
// Installed before the window library starts, which then leaves these signals to us.
void InstallTerminationHandlers();
bool TerminationRequested();
