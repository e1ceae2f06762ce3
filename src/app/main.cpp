// Process entry and the outermost failure handler: whatever goes wrong ends
// in a message box titled "Error" with the failure's text, and exit code 0.
#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "app/ApplicationMain.h"
#include "game/Game.h"
#include "platform/backend/AssetPrefetch.h"
#include "platform/backend/QuitSignals.h"
#include "platform/backend/Shutdown.h"
#include "platform/backend/Window.h"
#include "platform/haxe/Math.h"
#include "platform/openfl/Assets.h"

namespace {

// However the game ends, this is its exit code.
constexpr int kExitCode = 0;

// The running game ends on SIGTERM and SIGINT (QuitSignals): exit code 0,
// nothing saved. The error box waits for its click inside SDL, where no
// event is read, so while it is open those signals end the process here.
// _exit is async-signal-safe, and it also skips the leak check of the
// sanitizer builds, which would report everything the failed start-up has
// not let go of yet.
void endOnSignal(int) { _exit(kExitCode); }

// On X11 SDL forks a child to draw the box and waits for it; the child must
// not stay on the screen after the game is gone. Set only while the box is up.
pid_t boxParent = 0;

void boxGoesWithGame() {
    if (boxParent == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != boxParent) _exit(kExitCode);  // the game ended before the line above
}

// Hands SIGTERM and SIGINT to endOnSignal while it lives, then gives them
// back. A signal the game was started with ignored stays ignored.
class BoxSignals {
public:
    BoxSignals() {
        static const bool forkHook = pthread_atfork(nullptr, nullptr, boxGoesWithGame) == 0;
        (void)forkHook;
        boxParent = getpid();
        for (int i = 0; i < 2; ++i) {
            sigaction(kSignals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler == SIG_IGN) continue;
            struct sigaction end = {};
            end.sa_handler = endOnSignal;
            sigemptyset(&end.sa_mask);
            sigaction(kSignals[i], &end, nullptr);
        }
    }
    ~BoxSignals() {
        for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
        boxParent = 0;
    }
    BoxSignals(const BoxSignals&) = delete;
    BoxSignals& operator=(const BoxSignals&) = delete;

private:
    static constexpr int kSignals[2] = {SIGTERM, SIGINT};
    struct sigaction previous_[2];
};

void showError(const std::string& text) {
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    BoxSignals signals;
    // A signal that came before the handler above asked for the end: the
    // game ends as it would have, without the box. A click on the window's
    // close button is no such request: the failure still gets its box.
    if (platform::backend::quitSignalled()) return;
    // Without a display the message stays on stderr.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr);
}

}  // namespace

int main(int, char**) {
    platform::backend::catchQuitSignals();
    try {
        // The images and sounds start decoding on worker threads now, while
        // the window opens; the loaders take them when the game asks.
        auto prefetch = openfl::Assets::prefetchManifest();
        haxe::Math::seedFromClock();
        com::quillonworks::tumblewing::Game::resetStatics();
        com::quillonworks::tumblewing::ApplicationMain::main();
    } catch (const platform::backend::NoDisplay& e) {
        // No box can open without a display: the line on stderr is the report.
        std::fprintf(stderr, "Error: %s\n", e.what());
    } catch (const std::exception& e) {
        showError(e.what());
    } catch (...) {
        showError("Unknown error");
    }
    // Fonts, sounds, the mixer and SDL are let go of before exit, so a leak
    // checker sees a clean end.
    platform::backend::shutdown();
    return kExitCode;
}
