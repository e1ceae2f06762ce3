#include "platform/backend/Window.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/backend/AssetPrefetch.h"
#include "platform/backend/FirstFrame.h"
#include "platform/backend/QuitSignals.h"
#include "platform/backend/WindowSystem.h"
#include "platform/flash/ui/Keyboard.h"

namespace platform::backend {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whoever set SDL_VIDEODRIVER chose the driver; otherwise SDL did.
bool videoDriverAskedFor() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

// Drivers that open no window anyone can see.
bool drawsNowhere(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

[[noreturn]] void failNoDisplay() {
    const std::string x11 = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    std::string why;
    if (!x11.empty() && !wayland.empty()) {
        why = "DISPLAY=" + x11 + " and WAYLAND_DISPLAY=" + wayland + " name no display that answers";
    } else if (!x11.empty()) {
        why = "DISPLAY=" + x11 + " names no X server that answers";
    } else if (!wayland.empty()) {
        why = "WAYLAND_DISPLAY=" + wayland + " names no Wayland compositor that answers";
    } else {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    throw NoDisplay("No display to open the window on (" + why +
                    "). Start the game in a graphical session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to "
                    "one that is running.");
}

}  // namespace

Window::Window(int width, int height, unsigned flags, const std::string& title) {
    (void)flags;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (!videoDriverAskedFor()) failNoDisplay();
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    }
    // Without a display SDL quietly falls back to drawing off screen: the
    // game would run unseen for ever.
    if (drawsNowhere(SDL_GetCurrentVideoDriver()) && !videoDriverAskedFor()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        failNoDisplay();
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Video is up: the start-up prefetch may open the audio device meanwhile.
    AssetPrefetch::videoStarted();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    context_ = std::make_unique<RenderContext>(renderer_);
    watchWindowSystemEvents();
    SDL_StartTextInput();
}

Window::~Window() {
    SDL_StopTextInput();
    context_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int keyCodeFor(SDL_Keycode key) {
    using flash::ui::Keyboard;
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    switch (key) {
        case SDLK_SPACE: return Keyboard::SPACE;
        case SDLK_ESCAPE: return Keyboard::ESCAPE;
        case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
        case SDLK_TAB: return Keyboard::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keyboard::ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Keyboard::CONTROL;
        case SDLK_LEFT: return Keyboard::LEFT;
        case SDLK_UP: return Keyboard::UP;
        case SDLK_RIGHT: return Keyboard::RIGHT;
        case SDLK_DOWN: return Keyboard::DOWN;
        case SDLK_DELETE: return Keyboard::DELETE;
        case SDLK_HOME: return Keyboard::HOME;
        case SDLK_END: return Keyboard::END;
        default: return 0;
    }
}

void Window::pumpEvents() {
    Runtime& rt = Runtime::get();
    if (quitSignalled()) {
        rt.requestExit();
        return;
    }
    // The stage is measured in renderer pixels. With a high-DPI window these
    // differ from the window coordinates SDL gives the mouse in, and no resize
    // event tells the first size: check every frame (two cheap queries).
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW > 0 && outH > 0 && (outW != seenOutW_ || outH != seenOutH_)) reportSize();
    const double mx = winW > 0 ? static_cast<double>(outW) / winW : 1;
    const double my = winH > 0 ? static_cast<double>(outH) / winH : 1;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: rt.requestExit(); break;
            case SDL_MOUSEMOTION: rt.mouseMove(ev.motion.x * mx, ev.motion.y * my); break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) rt.mouseDown(ev.button.x * mx, ev.button.y * my);
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT) rt.mouseUp(ev.button.x * mx, ev.button.y * my);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int code = keyCodeFor(ev.key.keysym.sym);
                if (code == 0) break;
                bool ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
                bool shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
                bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
                if (ev.type == SDL_KEYDOWN) {
                    rt.keyDown(code, ctrl, shift, alt);
                } else {
                    rt.keyUp(code, ctrl, shift, alt);
                }
                break;
            }
            case SDL_TEXTINPUT: rt.textInput(ev.text.text); break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: rt.windowFocusOut(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: rt.windowFocusIn(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: reportSize(); break;
                    default: break;
                }
                break;
            case SDL_DISPLAYEVENT: reportSize(); break;
            case SDL_SYSWMEVENT:
                if (isSizeEvent(ev, window_)) reportSize();
                break;
            default: break;
        }
        if (rt.exitRequested()) break;
    }
}

void Window::reportSize() {
    SDL_GetRendererOutputSize(renderer_, &seenOutW_, &seenOutH_);
    int w = seenOutW_, h = seenOutH_;
    // What SDL reports is its belief; the window system knows what is shown.
    shownSize(window_, w, h);
    if (w > 0 && h > 0) Runtime::get().windowResized(w, h);
}

void Window::renderFrame(flash::display::Stage& stage) {
    context_->resetCounters();
    context_->renderStage(stage);
    SDL_RenderPresent(renderer_);
    noteFramePresented();
}

void Window::setDisplayState(flash::display::StageDisplayState state) {
    bool full = state != flash::display::StageDisplayState::NORMAL;
    // SDL would take an unanswered request as granted and draw for the
    // display's size into a window that never grew: where nobody can grant
    // full screen, the window stays as it is.
    if (!full || fullScreenGrantable(window_)) {
        SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    reportSize();
}

std::string Window::clipboardText() {
    char* text = SDL_GetClipboardText();  // "" (never null) when empty, to be freed either way
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool Window::isVisible() {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::waitUntil(double deadlineMs) {
    // Sleep until about a millisecond before the deadline, then spin: holds
    // the frame rate exactly without vsync. While nothing is shown, a frame a
    // millisecond late costs nothing and the spin would: sleep all the way.
    Runtime& rt = Runtime::get();
    Clock& clock = rt.clock();
    const bool precise = isVisible();
    while (true) {
        double left = deadlineMs - clock.nowMs();
        if (left <= 0) return;
        if (!precise) {
            SDL_Delay(static_cast<Uint32>(left) + 1);
        } else if (left > 1.5) {
            SDL_Delay(static_cast<Uint32>(left - 1.0));
        }
    }
}

}  // namespace platform::backend
