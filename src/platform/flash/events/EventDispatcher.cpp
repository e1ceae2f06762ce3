/*
 * Listener bookkeeping and delivery. Entries keep their add order and take an id from one counter
 * shared by every dispatcher. Dispatch copies the bubble chain, and then each object's matching
 * entries, before calling any listener.
 */
#include "platform/flash/events/EventDispatcher.h"

#include <memory>

namespace flash::events {

namespace {
// Shared by all dispatchers, so ids are unique across objects and never handed out twice.
ListenerId nextListenerId = 1;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{type, nextListenerId++, std::move(listener)});
    listeners_.push_back(entry);
    return entry->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if ((*it)->type == type && (*it)->id == id) {
            (*it)->removed = true;
            // Only the first match is removed; an unknown id, or a known id with another type,
            // does nothing.
            listeners_.erase(it);
            return;
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (const auto& e : listeners_) {
        if (e->type == type) return true;
    }
    return false;
}

void EventDispatcher::invokeListeners(Event& event) {
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : listeners_) {
        if (e->type == event.type) snapshot.push_back(e);
    }
    event.currentTarget = this;
    for (const auto& e : snapshot) {
        // Listeners added during this call are not in the snapshot, so they first run on the next
        // dispatch.
        if (!e->removed) e->fn(event);
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    if (!event.target) event.target = this;
    // The chain is fixed before any listener runs.
    std::vector<EventDispatcher*> chain{this};
    if (event.bubbles) {
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) chain.push_back(p);
    }
    for (EventDispatcher* d : chain) {
        d->invokeListeners(event);
        if (event.propagationStopped()) break;
    }
    // Always true, even when propagation was stopped.
    return true;
}

}  // namespace flash::events
