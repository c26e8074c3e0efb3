#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/EventTouch.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Vec2.h"

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;
class Touch;

// Delivers touches, keys and custom events. Listeners are asked in this order: fixed priority
// below 0 (lowest first), then node listeners with the node drawn on top first, then fixed
// priority above 0. A node listener is skipped while its node is not in the running scene or is
// paused; a touch is offered only to listeners whose node and ancestors are visible.
// Listeners may be added or removed while an event is being delivered: a removed one is not
// called again, an added one first hears the next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed; it is removed with its node. A listener can be
    // registered once; a second registration is refused (logged).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) listener for custom events of `name`; returned for later removal.
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    // Drops every listener and forgets a touch in progress without telling anyone (director reset).
    void clear();

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    void dispatchCustomEvent(const std::string& name, const std::string& text);
    void dispatchKey(KeyCode key, bool pressed);

    // Single-touch input from backends and bots, `point` in design coordinates. A new touch
    // while one is down cancels the old one first. Returns whether a listener claimed (began)
    // or received (moved, ended, cancelled) the touch.
    bool dispatchTouch(EventTouch::EventCode phase, const Vec2& point);
    // Began and ended at one point; whether a listener claimed it.
    bool tap(const Vec2& point);
    bool hasActiveTouch() const { return activeTouch_ != nullptr; }

    // Registered listeners (not counting those waiting to be dropped after a dispatch).
    size_t getListenerCount() const;

private:
    struct Entry {
        EventListener* listener;
        bool alive;
    };
    // Every live listener of one type in the order they are asked, valid while neither the
    // listeners nor the running scene's draw order changed.
    struct Order {
        std::vector<EventListener*> listeners;
        uint64_t entriesRevision = 0;
        uint64_t rankBuild = 0;
        bool hasGraph = false;  // node listeners: the order follows the tree
        bool valid = false;
    };
    static constexpr int kTypeCount = 3;

    bool addListener(EventListener* listener);
    void markDead(Entry& entry);
    const std::vector<EventListener*>& orderFor(int type);
    void rankDrawOrder();
    // Fills a snapshot (from the pool, retained) of the listeners of `type` to ask.
    std::vector<EventListener*> borrowSnapshot(int type, const std::string* customName);
    void returnSnapshot(std::vector<EventListener*> snapshot);
    bool isAvailable(const EventListener* listener, bool needsVisible) const;
    void dropDeadEntries();
    void endTouch();

    std::vector<Entry> entries_;
    uint64_t entriesRevision_ = 0;
    Order orders_[kTypeCount];
    // The draw order ranked into the nodes: for which scene, at which draw-order revision.
    // Nodes removed since keep their rank; they are not running, so they are skipped.
    const Node* rankScene_ = nullptr;
    uint64_t rankRevision_ = 0;
    uint64_t rankBuild_ = 0;
    std::vector<Node*> drawOrder_;
    // Snapshot buffers kept for reuse, so delivering an event allocates nothing.
    std::vector<std::vector<EventListener*>> snapshotPool_;
    int dispatching_ = 0;
    bool hasDead_ = false;
    bool dispatchingTouch_ = false;
    Touch* activeTouch_ = nullptr;
    std::vector<EventListener*> claimants_;
};

}  // namespace engine
