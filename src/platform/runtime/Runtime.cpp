/*
 * Drives the process-wide runtime. reset builds a fresh stage with a root sprite and a clock.
 * frame pumps host events, polls timers at the runtime's time, sends enterFrame and asks the host
 * to draw; run repeats frames against fixed deadlines until exit is asked for. Input calls find
 * their target by a front-to-back hit test over the display list and dispatch mouse, key and focus
 * events to it. A press remembers its target weakly, so a release can become a click only on the
 * same living object. Most methods use stage_ directly and expect reset to have run.
 */
#include "platform/runtime/Runtime.h"

#include <functional>
#include <vector>

#include "platform/flash/events/Event.h"
#include "platform/flash/text/TextField.h"
#include "platform/flash/ui/Keyboard.h"

namespace platform {

using flash::display::DisplayObject;
using flash::display::DisplayObjectContainer;
using flash::events::Event;
using flash::events::KeyboardEvent;
using flash::events::MouseEvent;

// Built on first use. Its fields stay empty until reset, or now(), creates a world.
Runtime& Runtime::get() {
    static Runtime runtime;
    return runtime;
}

void Runtime::reset(int stageWidth, int stageHeight, double frameRate, std::shared_ptr<Clock> clock) {
    // A null clock means the real steady clock; tests pass a ManualClock so they can step time by
    // hand.
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
    // now() counts from this point, so time starts near 0 after each reset.
    startMs_ = clock_->nowMs();
    scheduler_.clear();
    stage_ = std::make_shared<flash::display::Stage>(stageWidth, stageHeight);
    stage_->frameRate = frameRate;
    // Display-state requests go to whichever host is set when the request is made; with no host
    // they do nothing.
    stage_->onDisplayStateRequest = [this](flash::display::StageDisplayState s) {
        if (host_) host_->setDisplayState(s);
    };
    root_ = std::make_shared<flash::display::Sprite>();
    root_->name = "root";
    stage_->addChild(root_);
    exitRequested_ = false;
    // The old press is forgotten, so a release on the new stage cannot become a click.
    pressTarget_ = nullptr;
    pressTargetRef_.reset();
}

void Runtime::shutdown() {
    // Timers first: their callbacks may hold display objects.
    scheduler_.clear();
    // The stage's callback captures the runtime, so it is cleared before the runtime lets go of
    // the stage, in case something else still holds the stage.
    if (stage_) stage_->onDisplayStateRequest = nullptr;
    root_.reset();
    stage_.reset();
    clock_.reset();
    host_ = nullptr;
    exitRequested_ = false;
    pressTarget_ = nullptr;
    pressTargetRef_.reset();
}

double Runtime::now() {
    // Asking for the time before any reset first builds a default 1024x768 world at 60 fps, so
    // clock_ is set below.
    if (!clock_) reset(1024, 768, 60);
    return clock_->nowMs() - startMs_;
}

void Runtime::setHost(Host* host) { host_ = host; }

void Runtime::frame() {
    if (host_) host_->pumpEvents();
    // Timers fire before enterFrame handlers within each frame.
    scheduler_.poll(now());
    dispatchEnterFrame();
    // A minimized window keeps the game's time running but costs no drawing.
    if (host_ && host_->isVisible()) host_->renderFrame(*stage_);
}

void Runtime::run() {
    // A rate of 0 or below falls back to 60. For example, 30 fps gives a period of 33.3 ms and 60
    // fps gives 16.7 ms.
    const double period = 1000.0 / (stage_->frameRate > 0 ? stage_->frameRate : 60);
    // An absolute deadline: a late frame does not push every later frame back.
    double deadline = now();
    while (!exitRequested_) {
        frame();
        deadline += period;
        double t = now();
        if (t > deadline + period * 4) deadline = t;  // far behind (debugger, suspend): catch up once
        // Deadlines are in runtime time; adding startMs_ turns them back into the clock's own
        // milliseconds for the host. With no host the loop never sleeps.
        if (host_) host_->waitUntil(deadline + startMs_);
    }
}

void Runtime::dispatchEnterFrame() {
    // Listeners are gathered first and called afterwards, so handlers that add or remove children
    // do not disturb the walk. Each gathered object is held here until its event is sent, even if
    // it was removed earlier in the same pass.
    std::vector<std::shared_ptr<DisplayObject>> listening;
    std::function<void(const std::shared_ptr<DisplayObject>&)> collect = [&](const std::shared_ptr<DisplayObject>& o) {
        // The walk is depth first: a parent before its children, and children in list order.
        if (o->hasEventListener(Event::ENTER_FRAME)) listening.push_back(o);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get())) {
            for (const auto& child : c->children()) collect(child);
        }
    };
    collect(stage_);
    for (auto& o : listening) {
        Event e(Event::ENTER_FRAME);
        o->dispatchEvent(e);
    }
}

namespace {

bool isInteractive(const DisplayObject* o) {
    // Only containers and text fields can be targets themselves; other objects take the mouse for
    // their container.
    return dynamic_cast<const DisplayObjectContainer*>(o) || dynamic_cast<const flash::text::TextField*>(o);
}

flash::geom::Point toLocal(const DisplayObject* o, double x, double y) {
    // Maps a stage point into the object's own space through the inverse of its whole chain of
    // transforms.
    return o->concatenatedMatrix().inverted().transform(x, y);
}

// True when anything visible of the subtree lies under the stage point.
bool hitsAnything(const DisplayObject* o, double x, double y) {
    // A hidden object hides its whole subtree from hit testing.
    if (!o->visible) return false;
    auto p = toLocal(o, x, y);
    if (o->hitTestSelf(p.x, p.y)) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(o)) {
        for (const auto& child : c->children()) {
            if (hitsAnything(child.get(), x, y)) return true;
        }
    }
    return false;
}

// Front to back: the topmost visible object that takes the mouse.
DisplayObject* findTarget(DisplayObjectContainer* c, double x, double y) {
    const auto& kids = c->children();
    // The last child is drawn on top, so the search runs from the end of the list.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject* child = it->get();
        if (!child->visible) continue;
        if (auto* cont = dynamic_cast<DisplayObjectContainer*>(child)) {
            // With mouseChildren off, the container takes any hit inside it for itself. If it is
            // not mouseEnabled, the point passes to the siblings below.
            if (!cont->mouseChildren) {
                if (cont->mouseEnabled && hitsAnything(cont, x, y)) return cont;
                continue;
            }
            // Children win over the container's own drawing, which counts only where no child
            // takes the point.
            if (DisplayObject* t = findTarget(cont, x, y)) return t;
            auto p = toLocal(cont, x, y);
            if (cont->mouseEnabled && cont->hitTestSelf(p.x, p.y)) return cont;
            continue;
        }
        auto p = toLocal(child, x, y);
        if (!child->hitTestSelf(p.x, p.y)) continue;
        if (isInteractive(child)) {
            // A hit interactive child with mouseEnabled off does not stop the search; it goes on
            // to the objects below.
            if (child->mouseEnabled) return child;
        } else if (c->mouseEnabled) {
            // Shapes and bitmaps take the mouse for the container that holds them.
            return c;
        }
    }
    return nullptr;
}

}  // namespace

DisplayObject* Runtime::hitTarget(double x, double y) {
    DisplayObject* t = findTarget(stage_.get(), x, y);
    // When nothing is hit the stage is the target, so every press and release has one.
    return t ? t : stage_.get();
}

void Runtime::mouseMove(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
}

void Runtime::mouseDown(double x, double y) {
    mouseMove(x, y);
    DisplayObject* target = hitTarget(x, y);
    pressTarget_ = target;
    // The raw pointer is compared on release. The weak reference tells whether that object is
    // still alive by then.
    pressTargetRef_ = target->weak_from_this();
    // A press on an input field gives it the keyboard; anywhere else takes it away.
    stage_->set_focus(target->acceptsFocus() ? target : nullptr);
    if (auto* field = dynamic_cast<flash::text::TextField*>(stage_->get_focus())) {
        // The caret is placed at the press's x in the field's own space.
        field->placeCaretAt(toLocal(field, x, y).x);
    }
    MouseEvent e(MouseEvent::MOUSE_DOWN, x, y);
    target->dispatchEvent(e);
}

void Runtime::mouseUp(double x, double y) {
    mouseMove(x, y);
    DisplayObject* target = hitTarget(x, y);
    MouseEvent up(MouseEvent::MOUSE_UP, x, y);
    target->dispatchEvent(up);
    // A click needs the release over the same object that took the press, with that object still
    // alive. Otherwise the release sends only mouseUp.
    bool sameObject = pressTarget_ == target && !pressTargetRef_.expired();
    pressTarget_ = nullptr;
    pressTargetRef_.reset();
    if (sameObject) {
        MouseEvent click(MouseEvent::CLICK, x, y);
        target->dispatchEvent(click);
    }
}

void Runtime::dispatchKey(const char* type, int keyCode, bool ctrl, bool shift, bool alt) {
    DisplayObject* target = stage_->get_focus();
    // Keys go to the focused object, or to the stage when nothing has focus.
    if (!target) target = stage_.get();
    KeyboardEvent e(type, keyCode, ctrl, shift, alt);
    target->dispatchEvent(e);
}

void Runtime::keyDown(int keyCode, bool ctrl, bool shift, bool alt) {
    // The focused input field edits first; the event is still dispatched.
    if (auto* field = dynamic_cast<flash::text::TextField*>(stage_->get_focus())) {
        using flash::ui::Keyboard;
        switch (keyCode) {
            case Keyboard::BACKSPACE: field->inputBackspace(); break;
            case Keyboard::DELETE: field->inputDelete(); break;
            case Keyboard::LEFT: field->moveCaretLeft(); break;
            case Keyboard::RIGHT: field->moveCaretRight(); break;
            case Keyboard::HOME: field->moveCaretHome(); break;
            case Keyboard::END: field->moveCaretEnd(); break;
            case Keyboard::V:
                // Ctrl+V pastes the host's clipboard text; with no host nothing is pasted.
                if (ctrl && host_) field->inputText(host_->clipboardText());
                break;
            default: break;
        }
    }
    dispatchKey(KeyboardEvent::KEY_DOWN, keyCode, ctrl, shift, alt);
}

void Runtime::keyUp(int keyCode, bool ctrl, bool shift, bool alt) {
    dispatchKey(KeyboardEvent::KEY_UP, keyCode, ctrl, shift, alt);
}

void Runtime::textInput(const std::string& utf8) {
    // Typed text reaches only a focused text field; otherwise it is dropped.
    if (auto* field = dynamic_cast<flash::text::TextField*>(stage_->get_focus())) field->inputText(utf8);
}

void Runtime::windowFocusOut() {
    flash::events::FocusEvent e(flash::events::FocusEvent::FOCUS_OUT);
    stage_->dispatchEvent(e);
}

void Runtime::windowFocusIn() {
    flash::events::FocusEvent e(flash::events::FocusEvent::FOCUS_IN);
    stage_->dispatchEvent(e);
}

void Runtime::windowResized(int width, int height) { stage_->resizeInternal(width, height); }

}  // namespace platform
