#pragma once
// Start-up timing: with SKITTER_FIRST_FRAME set to a CLOCK_MONOTONIC time in
// nanoseconds (a launcher's clock just before it execs the program), the
// first presented frame prints "first-frame <seconds since then>" on stderr.
// Shared by the game's window and the empty-window yardstick in bench/, so
// both are measured the same way.

namespace platform::backend {

// Call right after each SDL_RenderPresent; only the first call does anything.
void noteFramePresented();

}  // namespace platform::backend
