/*
 * Event objects for the dispatcher. The base Event carries its type string, whether it bubbles,
 * the object it started at, the dispatcher whose listeners are running, and a stop flag.
 * Subclasses add a mouse position, key state, input text or an error message. Types are
 * std::string and are compared by value, so the constants only spell the names.
 */
#pragma once

#include <string>

namespace flash::events {

class EventDispatcher;

class Event {
public:
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* COMPLETE = "complete";

    explicit Event(std::string type, bool bubbles = false) : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles;
    // dispatchEvent sets this to the first dispatcher only while it is still null, so an event
    // dispatched again keeps its first target.
    EventDispatcher* target = nullptr;
    // Each dispatcher in the chain overwrites this just before its listeners run, so after
    // dispatch it names the last one visited.
    EventDispatcher* currentTarget = nullptr;

    // Checked only after a dispatcher's listeners have all run, so the rest of that object's
    // listeners still run. Nothing here clears it again.
    void stopPropagation() { propagationStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }

private:
    bool propagationStopped_ = false;
};

class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    using Event::Event;
};

class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    explicit IOErrorEvent(std::string type = IO_ERROR, std::string text = "")
        : Event(std::move(type)), text(std::move(text)) {}
    std::string text;
};

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";

    // Mouse events bubble unless told otherwise, while keyboard and text events always bubble.
    MouseEvent(std::string type, double stageX, double stageY, bool bubbles = true)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY) {}
    double stageX;
    double stageY;
    double localX = 0;
    double localY = 0;
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, int keyCode, bool ctrlKey = false, bool shiftKey = false, bool altKey = false)
        : Event(std::move(type), true), keyCode(keyCode), ctrlKey(ctrlKey), shiftKey(shiftKey), altKey(altKey) {}
    int keyCode;
    bool ctrlKey;
    bool shiftKey;
    bool altKey;
    unsigned charCode = 0;
};

class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";
    TextEvent(std::string type, std::string text) : Event(std::move(type), true), text(std::move(text)) {}
    std::string text;
};

}  // namespace flash::events
