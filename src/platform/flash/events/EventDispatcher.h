#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/flash/events/Event.h"

namespace flash::events {

using Listener = std::function<void(Event&)>;
using ListenerId = unsigned long;

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    // Listeners of one type run in the order they were added. The id is the
    // handle for removal (function objects cannot be compared).
    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(const std::string& type, ListenerId id);
    bool hasEventListener(const std::string& type) const;

    // Delivers the event to this object's listeners and, when it bubbles, to
    // every ancestor's. Works on snapshots, so listeners may add or remove
    // listeners (or move objects) while it runs.
    bool dispatchEvent(Event& event);

    // The next object up the chain a bubbling event visits; display objects
    // answer their parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

protected:
    void invokeListeners(Event& event);

private:
    struct Entry {
        std::string type;
        ListenerId id;
        Listener fn;
        bool removed = false;
    };
    // shared_ptr so a snapshot taken during dispatch sees later removals.
    std::vector<std::shared_ptr<Entry>> listeners_;
};

}  // namespace flash::events
