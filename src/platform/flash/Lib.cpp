/*
 * Keeps the package identity and the window title in file-local statics and runs the program's one
 * window for the whole of create. create builds the window on its own stack, resets the runtime to
 * the requested size and frame rate, hands it the window as host and then blocks in the frame
 * loop. The remaining functions forward to the runtime singleton.
 */
#include "platform/flash/Lib.h"

#include <SDL.h>

#include "platform/backend/Window.h"
#include "platform/runtime/Runtime.h"

namespace flash {

namespace {
Lib::PackageIdentity identity;
std::string windowTitle;
}

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& package,
                     const std::string& version) {
    identity = {company, file, package, version};
}

const Lib::PackageIdentity& Lib::package() { return identity; }

void Lib::create(std::function<void()> onReady, int width, int height, double frameRate, unsigned backgroundColor,
                 int flags, const std::string& title) {
    platform::Runtime& rt = platform::Runtime::get();
    windowTitle = title;
    // The window lives only in this stack frame, while the runtime keeps a plain pointer to it.
    platform::backend::Window window(width, height, static_cast<unsigned>(flags), title);
    rt.reset(width, height, frameRate);
    rt.stage().color = backgroundColor;
    rt.setHost(&window);
    // Detach clears the host on every way out of create, an exception from onReady or run
    // included. It is declared after window, so it is destroyed first and the runtime never points
    // at a destroyed window.
    struct Detach {
        ~Detach() { platform::Runtime::get().setHost(nullptr); }
    } detach;
    if (onReady) onReady();
    rt.run();
}

const std::string& Lib::title() { return windowTitle; }

std::shared_ptr<display::Sprite> Lib::current() { return platform::Runtime::get().root(); }

void Lib::exit() { platform::Runtime::get().requestExit(); }

// The runtime's millisecond clock is truncated to int.
int Lib::getTimer() { return static_cast<int>(platform::Runtime::get().now()); }

}  // namespace flash
