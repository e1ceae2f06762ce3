#include "platform/backend/QuitSignals.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace platform::backend {

namespace {

volatile std::sig_atomic_t signalled = 0;

void noteSignal(int) { signalled = 1; }

}  // namespace

void catchQuitSignals() {
    // SDL would put its own handlers in their place when it starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction note {};
        note.sa_handler = noteSignal;
        sigemptyset(&note.sa_mask);
        sigaction(sig, &note, nullptr);
    }
}

bool quitSignalled() { return signalled != 0; }

}  // namespace platform::backend
