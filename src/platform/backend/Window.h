#pragma once
// The real window: SDL video, input translation, display-state switches and
// frame pacing on an absolute deadline (no vsync: it is unreliable under X
// servers without swap control).

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/backend/RenderContext.h"
#include "platform/runtime/Runtime.h"

namespace platform::backend {

// Raised when there is no display to open the window on: nothing can show
// a message box either, so the text is all the player gets.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window : public Host {
public:
    // Throws NoDisplay when SDL finds no display of its own accord (it then
    // falls back to a driver that draws nowhere, which only a test asks for
    // by name), std::runtime_error for other failures.
    Window(int width, int height, unsigned flags, const std::string& title);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void pumpEvents() override;
    void renderFrame(flash::display::Stage& stage) override;
    void setDisplayState(flash::display::StageDisplayState state) override;
    bool isVisible() override;
    void waitUntil(double nowMs) override;
    std::string clipboardText() override;

    SDL_Window* sdlWindow() const { return window_; }
    RenderContext& context() { return *context_; }

private:
    // Reads back the size actually shown and hands it to the stage.
    void reportSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderContext> context_;
    // SDL's renderer output size at the last read-back; 0 before the first.
    int seenOutW_ = 0;
    int seenOutH_ = 0;
};

// Maps an SDL key to the framework's key code (0 when the game has no use for it).
int keyCodeFor(SDL_Keycode key);

}  // namespace platform::backend
