#pragma once
// The one runtime of the process: the stage and its root, the clock, the
// timers, input delivery and the frame step. A host (the SDL window, or
// nothing in tests) feeds it events and draws the stage.

#include <functional>
#include <memory>
#include <string>

#include "platform/flash/display/Stage.h"
#include "platform/haxe/Timer.h"
#include "platform/runtime/Clock.h"

namespace platform {

// What a window system offers the runtime. Tests run with no host at all.
class Host {
public:
    virtual ~Host() = default;
    // Translates pending window events into the runtime's input calls.
    virtual void pumpEvents() = 0;
    // Draws the stage and shows the frame.
    virtual void renderFrame(flash::display::Stage& stage) = 0;
    virtual void setDisplayState(flash::display::StageDisplayState state) = 0;
    // False while nothing of the window can be seen (minimized or hidden): the
    // frame still runs, but is neither drawn nor shown.
    virtual bool isVisible() { return true; }
    // Sleeps until the given time on the runtime's clock.
    virtual void waitUntil(double nowMs) = 0;
    // The system clipboard's text, for pasting into input fields ("" when none).
    virtual std::string clipboardText() { return {}; }
};

class Runtime {
public:
    static Runtime& get();

    // Starts afresh: a new stage of the given size with an empty root, a new
    // clock (a system clock when none is given) and no timers. Tests call it
    // to get a clean world.
    void reset(int stageWidth, int stageHeight, double frameRate, std::shared_ptr<Clock> clock = nullptr);

    // Lets go of the stage and all it shows, the timers, the clock and the
    // host, so what they hold (text rasters, bitmaps, their textures) is
    // freed now and not at process exit. reset() builds a new world after it.
    void shutdown();

    flash::display::Stage& stage() { return *stage_; }
    std::shared_ptr<flash::display::Stage> stagePtr() { return stage_; }
    std::shared_ptr<flash::display::Sprite> root() { return root_; }
    haxe::Scheduler& scheduler() { return scheduler_; }
    Clock& clock() { return *clock_; }

    // Milliseconds since reset.
    double now();

    void setHost(Host* host);
    Host* host() { return host_; }

    // One frame: window events, timers, "enterFrame" in display-list order,
    // then drawing (when a host draws and its window can be seen).
    void frame();
    // Frames at the stage's rate until exit is asked for.
    void run();
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    // Input, in stage coordinates. Called by the host, or by tests directly.
    void mouseMove(double x, double y);
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    void click(double x, double y) {
        mouseDown(x, y);
        mouseUp(x, y);
    }
    void keyDown(int keyCode, bool ctrl = false, bool shift = false, bool alt = false);
    void keyUp(int keyCode, bool ctrl = false, bool shift = false, bool alt = false);
    void textInput(const std::string& utf8);
    void windowFocusOut();
    void windowFocusIn();
    void windowResized(int width, int height);

    // The object a press at this stage point reaches (the stage when nothing else).
    flash::display::DisplayObject* hitTarget(double x, double y);

    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }

private:
    Runtime() = default;
    void dispatchEnterFrame();
    void dispatchKey(const char* type, int keyCode, bool ctrl, bool shift, bool alt);

    std::shared_ptr<flash::display::Stage> stage_;
    std::shared_ptr<flash::display::Sprite> root_;
    std::shared_ptr<Clock> clock_;
    double startMs_ = 0;
    haxe::Scheduler scheduler_;
    Host* host_ = nullptr;
    bool exitRequested_ = false;
    flash::display::DisplayObject* pressTarget_ = nullptr;
    std::weak_ptr<flash::display::DisplayObject> pressTargetRef_;
    double mouseX_ = 0;
    double mouseY_ = 0;
};

}  // namespace platform
