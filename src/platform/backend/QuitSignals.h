#pragma once
// SIGTERM and SIGINT end the running game as a click on the window's close
// button does: the frame loop stops, nothing is saved, exit code 0. They are
// caught here and not by SDL, whose quit event looks the same for a signal
// and for that click: the failure report must know which one it was.

namespace platform::backend {

// Installs the handlers; a signal the process was started with ignored stays
// ignored. Call once, before SDL starts.
void catchQuitSignals();

// True once a caught SIGTERM or SIGINT has asked for the end.
bool quitSignalled();

}  // namespace platform::backend
