#include "platform/backend/QuitSignals.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

using platform::backend::catchQuitSignals;
using platform::backend::quitSignalled;

// A click on the window's close button and SIGTERM or SIGINT all end the
// game, but only a signal may end a failed start without its error box, so
// the two must be told apart; SDL, started later, must leave the handlers
// alone; a signal the game was started with ignored stays ignored. Run in a
// child process: a caught signal stays noted for the rest of the process.
TEST(QuitSignals, OnlyACaughtSignalCounts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int sig : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                std::signal(SIGINT, sig == SIGINT ? SIG_DFL : SIG_IGN);
                catchQuitSignals();
                if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) _exit(10);
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                if (!SDL_QuitRequested() || quitSignalled()) _exit(11);  // a close click is no signal
                if (sig == SIGTERM) {
                    std::raise(SIGINT);  // ignored from the start: nothing happens
                    if (quitSignalled()) _exit(12);
                }
                std::raise(sig);
                _exit(quitSignalled() ? 0 : 13);
            },
            ::testing::ExitedWithCode(0), "")
            << "signal " << sig;
    }
}
