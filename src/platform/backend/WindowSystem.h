#pragma once
// Questions only the window system can answer truthfully. SDL 2 keeps its
// own idea of the window's size: on X11 it takes a full-screen request as
// granted and reports the display's size even when no window manager acts on
// it, and a later real change to a size it already believes in raises no
// event. The answers here come from the X server itself; elsewhere they fall
// back to what SDL reports.

#include <SDL.h>

namespace platform::backend {

// The size in pixels of what the window actually shows; false when it
// cannot be asked (then SDL's renderer output size is the best there is).
bool shownSize(SDL_Window* window, int& width, int& height);

// Whether a full-screen request would be carried out: on X11 only a running
// window manager that supports the EWMH full-screen state does it.
bool fullScreenGrantable(SDL_Window* window);

// Asks SDL to pass on the window system's own events, so that size changes
// SDL swallows still reach isSizeEvent.
void watchWindowSystemEvents();

// True for a window-system event that reports a new size of this window.
bool isSizeEvent(const SDL_Event& event, SDL_Window* window);

}  // namespace platform::backend
