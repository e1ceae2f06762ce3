/*
 * Prints, once per process, the seconds from a launcher's start stamp to the first presented
 * frame. It reads the stamp from the environment as base-10 nanoseconds and subtracts it from
 * CLOCK_MONOTONIC now.
 */
#include "platform/backend/FirstFrame.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform::backend {

void noteFramePresented() {
    // The flag is set before the variable is checked, so every later call returns at once, even
    // when the variable is unset.
    static bool noted = false;
    if (noted) return;
    noted = true;
    const char* start = std::getenv("SKITTER_FIRST_FRAME");
    if (!start || !*start) return;
    char* end = nullptr;
    errno = 0;
    long long startNs = std::strtoll(start, &end, 10);
    // A value with trailing characters, or one out of range, prints nothing.
    if (errno != 0 || *end != '\0') return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    // For example, a stamp of 1000000000 and a current time of 1250000000 print "first-frame
    // 0.2500".
    std::fprintf(stderr, "first-frame %.4f\n", static_cast<double>(nowNs - startNs) / 1e9);
    std::fflush(stderr);
}

}  // namespace platform::backend
