/*
 * Delivers custom, keyboard and touch events to registered listeners: negative priorities first,
 * then node listeners from the last drawn to the first, then positive priorities. Each delivery
 * walks a retained snapshot of a cached order, so callbacks may add or remove listeners or
 * dispatch again. Removal only marks an entry dead; dead entries are dropped when no delivery is
 * in progress. Revision counters tell when the cached order or the node ranks must be rebuilt. One
 * touch is tracked at a time, and its later phases go only to the listeners that claimed its
 * start.
 */
#include "engine/base/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/EventCustom.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"

namespace engine {
namespace {

// Keeps an object alive across a callback that may release it.
class Hold {
public:
    // Null is accepted, since fixed-priority listeners have no node to hold.
    explicit Hold(Ref* object) : object_(object) {
        if (object_) object_->retain();
    }
    ~Hold() {
        if (object_) object_->release();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    Ref* object_;
};

// Shared by every dispatcher, so a node's rank names the one build that wrote it.
uint64_t gLastRankBuild = 0;

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Gives back both kinds of reference: the claims of a touch in progress, then the one held by each
// entry, dead or alive.
EventDispatcher::~EventDispatcher() {
    endTouch();
    for (Entry& e : entries_) {
        e.listener->registered_ = false;
        e.listener->node_ = nullptr;
        e.listener->release();
    }
}

bool EventDispatcher::addListener(EventListener* listener) {
    // The flag lives in the listener, so it can be registered only once at a time, whichever
    // dispatcher holds it.
    if (!listener || listener->registered_) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return false;
    }
    listener->retain();
    listener->registered_ = true;
    entries_.push_back({listener, true});
    // Makes every cached order stale; orderFor compares this number with the one it stored.
    ++entriesRevision_;
    return true;
}

// Unlinks the listener at once but leaves the entry and its reference for dropDeadEntries. As
// registered_ is cleared, the listener may be added again even during a delivery; it then has a
// second entry with its own reference.
void EventDispatcher::markDead(Entry& entry) {
    // Must come before node_ is cleared below, or the node's listener count would stay too high.
    if (Node* node = entry.listener->node_) --node->sceneGraphListeners_;
    entry.alive = false;
    hasDead_ = true;
    entry.listener->registered_ = false;
    entry.listener->node_ = nullptr;
    ++entriesRevision_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    if (!addListener(listener)) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    ++node->sceneGraphListeners_;
    // The node may be in the tree without a rank yet.
    Node::drawOrderChanged();
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Zero is kept for node listeners: isAvailable treats a listener with no node and priority 0
    // as unreachable.
    if (priority == 0) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    if (!addListener(listener)) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    // Priority 1 places the callback after negative priorities and node listeners. The returned
    // listener can be passed to removeEventListener.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (Entry& e : entries_) {
        // The alive test skips an entry already marked dead for the same listener, so its count
        // and state are not touched twice.
        if (e.alive && e.listener == listener) markDead(e);
    }
    dropDeadEntries();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Most nodes have no listener: the count spares them the walk over every listener.
    if (node->sceneGraphListeners_ > 0) {
        for (Entry& e : entries_) {
            if (e.alive && e.listener->node_ == node) markDead(e);
        }
    }
    if (recursive) {
        // Children are visited even when this node has no listeners, because the count covers this
        // node alone.
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
    dropDeadEntries();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (Entry& e : entries_) {
        if (e.alive && e.listener->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(e.listener)->getEventName() == name)
            markDead(e);
    }
    dropDeadEntries();
}

void EventDispatcher::removeAllEventListeners() {
    for (Entry& e : entries_) {
        if (e.alive) markDead(e);
    }
    dropDeadEntries();
}

void EventDispatcher::clear() {
    // Claimants hold references of their own, so the touch is ended separately from removing the
    // entries.
    removeAllEventListeners();
    endTouch();
}

void EventDispatcher::dropDeadEntries() {
    // While delivering, the snapshot being walked still points at these listeners.
    if (dispatching_ > 0 || !hasDead_) return;
    // Reset before anything is released, so a release that leads back here finds consistent state.
    hasDead_ = false;
    std::vector<EventListener*> dead;
    // A stable partition keeps the survivors in registration order, which decides ties between
    // equal priorities, and leaves the dead entries intact at the tail so their listeners can be
    // collected.
    auto keep =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; });
    for (auto it = keep; it != entries_.end(); ++it) dead.push_back(it->listener);
    entries_.erase(keep, entries_.end());
    // Released only after the entries are erased: a release may destroy a listener and whatever
    // its callbacks captured, and that must not happen while entries_ is being changed.
    for (EventListener* l : dead) l->release();
}

// Entries marked dead during a delivery are left out, so the count is right before they are
// dropped.
size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

// Checked just before each call, since an earlier callback may have removed or disabled the
// listener, or paused its node. Visibility matters only for the start of a touch; moves and ends
// still reach a claimant whose node was hidden meanwhile.
bool EventDispatcher::isAvailable(const EventListener* listener, bool needsVisible) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    const Node* node = listener->node_;
    if (!node) return listener->fixedPriority_ != 0;
    if (!node->isRunning() || node->isPaused()) return false;
    return !needsVisible || node->isVisibleInHierarchy();
}

// Numbers the running scene's nodes by their place in the draw order, and stamps each with the
// build number. The work is skipped when the scene and tree revision are unchanged and no other
// dispatcher has ranked since, as that would have overwritten the ranks stored in the nodes.
void EventDispatcher::rankDrawOrder() {
    const Node* scene = Director::getInstance()->getRunningScene();
    if (rankBuild_ != 0 && rankBuild_ == gLastRankBuild && rankScene_ == scene &&
        rankRevision_ == Node::getDrawOrderRevision())
        return;
    Node::collectDrawOrder(const_cast<Node*>(scene), drawOrder_);
    rankBuild_ = ++gLastRankBuild;
    rankScene_ = scene;
    rankRevision_ = Node::getDrawOrderRevision();
    for (size_t i = 0; i < drawOrder_.size(); ++i) {
        drawOrder_[i]->drawRank_ = i;
        drawOrder_[i]->drawRankBuild_ = rankBuild_;
    }
}

// Returns the cached call order for one listener type, rebuilding it when stale. With priorities
// -5, 3 and 1 and nodes ranked 2 and 7, the order is -5, rank 7, rank 2, 1, 3. The reference is to
// the cache itself, so callers copy it before running callbacks.
const std::vector<EventListener*>& EventDispatcher::orderFor(int type) {
    Order& order = orders_[type];
    if (order.valid && order.entriesRevision == entriesRevision_) {
        // Without node listeners the order does not depend on the tree, so ranking is avoided
        // altogether.
        if (!order.hasGraph) return order.listeners;
        rankDrawOrder();
        if (order.rankBuild == rankBuild_) return order.listeners;
    }
    std::vector<EventListener*> before, graph, after;
    for (const Entry& e : entries_) {
        if (!e.alive || static_cast<int>(e.listener->getType()) != type) continue;
        if (e.listener->node_)
            graph.push_back(e.listener);
        else if (e.listener->fixedPriority_ < 0)
            before.push_back(e.listener);
        else
            after.push_back(e.listener);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // Stable sorts let listeners of equal priority run in the order they were added.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Node listeners outside the running tree count too: they join the order when they enter.
    order.hasGraph = !graph.empty();
    if (!graph.empty()) {
        rankDrawOrder();
        const uint64_t build = rankBuild_;
        // Nodes outside the running tree cannot be reached at all.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [build](const EventListener* l) { return l->node_->drawRankBuild_ != build; }),
                    graph.end());
        // Higher ranks first: the node drawn last, on top of the others, gets the event before
        // those beneath it.
        std::stable_sort(graph.begin(), graph.end(), [](const EventListener* a, const EventListener* b) {
            return a->node_->drawRank_ > b->node_->drawRank_;
        });
    }
    order.listeners.clear();
    order.listeners.insert(order.listeners.end(), before.begin(), before.end());
    order.listeners.insert(order.listeners.end(), graph.begin(), graph.end());
    order.listeners.insert(order.listeners.end(), after.begin(), after.end());
    order.entriesRevision = entriesRevision_;
    order.rankBuild = rankBuild_;
    order.valid = true;
    return order.listeners;
}

// Copies the current order into a pooled vector and retains each listener, so nested deliveries
// each walk their own list. A custom name filters the list here, and is passed only with the
// custom type, which makes the cast valid.
std::vector<EventListener*> EventDispatcher::borrowSnapshot(int type, const std::string* customName) {
    std::vector<EventListener*> snapshot;
    if (!snapshotPool_.empty()) {
        snapshot.swap(snapshotPool_.back());
        snapshotPool_.pop_back();
    }
    for (EventListener* l : orderFor(type)) {
        if (customName && static_cast<EventListenerCustom*>(l)->getEventName() != *customName) continue;
        l->retain();
        snapshot.push_back(l);
    }
    return snapshot;
}

void EventDispatcher::returnSnapshot(std::vector<EventListener*> snapshot) {
    // Pairs with the retain in borrowSnapshot; a listener removed during the delivery still has
    // its entry's reference until dropDeadEntries.
    for (EventListener* l : snapshot) l->release();
    snapshot.clear();
    // The emptied vector keeps its capacity, so later deliveries can reuse it without allocating.
    snapshotPool_.push_back(std::move(snapshot));
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    if (event->getType() == Event::Type::TOUCH) {
        // Touches carry claim state; they go through dispatchTouch.
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    const std::string* name = nullptr;
    int type = static_cast<int>(EventListener::Type::KEYBOARD);
    if (event->getType() == Event::Type::CUSTOM) {
        name = &static_cast<EventCustom*>(event)->getEventName();
        type = static_cast<int>(EventListener::Type::CUSTOM);
    }
    // Raised before the snapshot is taken and lowered after it is returned. It is a counter, not a
    // flag, because a callback may dispatch another event; only the outermost call gets to drop
    // dead entries.
    ++dispatching_;
    std::vector<EventListener*> listeners = borrowSnapshot(type, name);
    for (EventListener* listener : listeners) {
        if (event->isStopped()) break;
        if (!isAvailable(listener, false)) continue;
        Node* node = listener->node_;
        // The callback may remove its own node, which must outlive the call because the event
        // still points at it.
        Hold hold(node);
        event->setCurrentTarget(node);
        if (listener->getType() == EventListener::Type::CUSTOM) {
            auto* custom = static_cast<EventListenerCustom*>(listener);
            if (custom->onEvent) {
                // Called through a copy, so a callback that replaces or clears onEvent does not
                // destroy the function being run.
                auto callback = custom->onEvent;
                callback(static_cast<EventCustom*>(event));
            }
        } else {
            auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            auto callback = keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
            if (callback) callback(keyEvent->getKeyCode(), event);
        }
    }
    returnSnapshot(std::move(listeners));
    --dispatching_;
    dropDeadEntries();
}

// The event lives on the stack, so the pointer is offered to listeners only for the length of this
// call.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    EventCustom event(name);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const std::string& text) {
    EventCustom event(name);
    event.setText(text);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

// Drops the claims and the active touch with their references. It is harmless when no touch is
// active.
void EventDispatcher::endTouch() {
    for (EventListener* l : claimants_) l->release();
    claimants_.clear();
    if (activeTouch_) activeTouch_->release();
    activeTouch_ = nullptr;
}

// Runs one phase of the single tracked touch. A start is offered down the order and records who
// claims it; other phases go to those claimants alone. Returns whether a listener claimed the
// start, or whether an available claimant was found for a later phase, even one with no callback
// for it.
bool EventDispatcher::dispatchTouch(EventTouch::EventCode phase, const Vec2& point) {
    if (dispatchingTouch_) {
        // A handler injecting a touch would tangle the claims of the one being delivered.
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return false;
    }
    if (phase == EventTouch::EventCode::BEGAN && activeTouch_) {
        // A start without a preceding end first cancels the old touch, so its claimants can
        // finish. This runs before dispatchingTouch_ is set, so the nested call passes the guard
        // above, and its endTouch leaves no old claims behind.
        dispatchTouch(EventTouch::EventCode::CANCELLED, activeTouch_->getLocation());
    }
    if (phase != EventTouch::EventCode::BEGAN && !activeTouch_) return false;

    dispatchingTouch_ = true;
    ++dispatching_;
    bool reached = false;
    if (phase == EventTouch::EventCode::BEGAN) {
        activeTouch_ = Touch::create(0, point);
        activeTouch_->retain();
        Hold touchHold(activeTouch_);
        EventTouch event(phase, activeTouch_);
        std::vector<EventListener*> listeners =
            borrowSnapshot(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE), nullptr);
        for (EventListener* listener : listeners) {
            if (event.isStopped()) break;
            if (!isAvailable(listener, true)) continue;
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
            if (!touchListener->onTouchBegan) continue;
            Node* node = listener->node_;
            Hold hold(node);
            event.setCurrentTarget(node);
            auto began = touchListener->onTouchBegan;
            // Returning true is not enough: a listener removed during its own callback gets no
            // claim.
            if (!began(activeTouch_, &event) || !listener->registered_) continue;
            // The claim has its own reference, since it outlives the snapshot and may outlive the
            // entry.
            listener->retain();
            claimants_.push_back(listener);
            reached = true;
            // A swallowing claimant hides the touch from listeners after it; a claimant that does
            // not swallow lets them claim it as well.
            if (touchListener->isSwallowTouches()) break;
        }
        returnSnapshot(std::move(listeners));
    } else {
        Touch* touch = activeTouch_;
        // Keeps the touch alive to the end of this block even if a handler calls clear, which
        // releases the active touch.
        Hold touchHold(touch);
        touch->moveTo(point);
        EventTouch event(phase, touch);
        // Walks a retained copy, because clear called from a handler empties claimants_ during the
        // loop.
        std::vector<EventListener*> claimants = claimants_;
        for (EventListener* l : claimants) l->retain();
        for (EventListener* listener : claimants) {
            if (event.isStopped()) break;
            if (!isAvailable(listener, false)) continue;
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
            Node* node = listener->node_;
            Hold hold(node);
            event.setCurrentTarget(node);
            std::function<void(Touch*, Event*)> callback;
            if (phase == EventTouch::EventCode::MOVED)
                callback = touchListener->onTouchMoved;
            else if (phase == EventTouch::EventCode::ENDED)
                callback = touchListener->onTouchEnded;
            else
                callback = touchListener->onTouchCancelled;
            reached = true;
            if (callback) callback(touch, &event);
        }
        for (EventListener* l : claimants) l->release();
        // Happens even when a listener stopped the event, so the next start begins without old
        // claims.
        if (phase == EventTouch::EventCode::ENDED || phase == EventTouch::EventCode::CANCELLED) endTouch();
    }
    --dispatching_;
    dispatchingTouch_ = false;
    dropDeadEntries();
    return reached;
}

// Sends a start and an end at the same point. The end is sent even if nobody claimed the start,
// because the touch stays active until a closing phase.
bool EventDispatcher::tap(const Vec2& point) {
    bool claimed = dispatchTouch(EventTouch::EventCode::BEGAN, point);
    dispatchTouch(EventTouch::EventCode::ENDED, point);
    return claimed;
}

}  // namespace engine
