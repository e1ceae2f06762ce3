/*
 * Asks the X server directly about the window's real size, whether full screen will be honoured,
 * and whether an event resized it, when built with X11 support. Every X11 path starts with x11Of,
 * which pulls the Display and X window out of SDL's window-manager info. rootSupports pages
 * through the root window's _NET_SUPPORTED property. isSizeEvent only ever sees X events after
 * watchWindowSystemEvents has enabled SDL_SYSWMEVENT. Without X11 each function gives the neutral
 * answer: no size, full screen grantable, no size event.
 */
#include "platform/backend/WindowSystem.h"

#include <SDL_syswm.h>

#if defined(SKITTER_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define SKITTER_ASK_X11 1
#endif

namespace platform::backend {

#ifdef SKITTER_ASK_X11
namespace {

// False for a null window, a failed WM-info query or a non-X11 subsystem; SDL_VERSION must fill
// info.version before the query. Also false when either handle is zero.
bool x11Of(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display && xwindow;
}

// Whether the root window's _NET_SUPPORTED list names the atom.
bool rootSupports(Display* display, ::Window root, const char* name) {
    // With only_if_exists set to True a never-interned atom comes back as None instead of being
    // created, and an atom nobody interned cannot be in the list.
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    Atom wanted = XInternAtom(display, name, True);
    if (supported == None || wanted == None) return false;
    bool found = false;
    long offset = 0;
    while (!found) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads at most 1024 32-bit items starting at offset, which counts in the same 32-bit
        // units; after reports the bytes still left.
        if (XGetWindowProperty(display, root, supported, offset, 1024, False, XA_ATOM, &type, &format, &count, &after,
                               &data) != Success) {
            break;
        }
        if (type == XA_ATOM && format == 32 && data) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
        }
        if (data) XFree(data);
        // An empty page also ends the loop, so it cannot spin. For 1500 atoms the first call
        // returns 1024 and offset becomes 1024, then the second returns 476 with after at 0.
        if (after == 0 || count == 0) break;
        offset += static_cast<long>(count);
    }
    return found;
}

}  // namespace
#endif

bool shownSize(SDL_Window* window, int& width, int& height) {
#ifdef SKITTER_ASK_X11
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!x11Of(window, display, xwindow)) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    // XGetGeometry returns zero on failure; only the width and height it reports are used.
    if (!XGetGeometry(display, xwindow, &root, &x, &y, &w, &h, &border, &depth)) return false;
    // SDL 2 on X11 has no pixel scaling: the window's size is its drawable's.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return width > 0 && height > 0;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

bool fullScreenGrantable(SDL_Window* window) {
#ifdef SKITTER_ASK_X11
    Display* display = nullptr;
    ::Window xwindow = 0;
    // When X11 cannot be asked, the request is taken as grantable, which is what SDL itself
    // assumes.
    if (!x11Of(window, display, xwindow)) return true;
    ::Window root = DefaultRootWindow(display);
    // Only one client can redirect the root's substructure: the window
    // manager. Without one, nobody resizes the window, whatever is asked.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes)) return true;
    // all_event_masks is the union of every client's selection on the root, so this bit shows
    // whether any client holds substructure redirect.
    if ((attributes.all_event_masks & SubstructureRedirectMask) == 0) return false;
    return rootSupports(display, root, "_NET_WM_STATE_FULLSCREEN");
#else
    (void)window;
    return true;
#endif
}

void watchWindowSystemEvents() {
#ifdef SKITTER_ASK_X11
    // SDL drops SDL_SYSWMEVENT by default; without this, isSizeEvent never sees a ConfigureNotify.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
}

bool isSizeEvent(const SDL_Event& event, SDL_Window* window) {
#ifdef SKITTER_ASK_X11
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& xe = event.syswm.msg->msg.x11.event;
    if (xe.type != ConfigureNotify) return false;
    Display* display = nullptr;
    ::Window xwindow = 0;
    // Compares against this window's own handle, so configure events for any other X window give
    // false.
    return x11Of(window, display, xwindow) && xe.xconfigure.window == xwindow;
#else
    (void)event;
    (void)window;
    return false;
#endif
}

}  // namespace platform::backend
