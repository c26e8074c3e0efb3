/*
 * Steps the actions of many nodes and detaches those that finish. Actions sit in one element per
 * target, found through index_ and stepped through elements_ in the order the targets were added.
 * Because a step can add or remove actions, removal during update() only empties a slot, and
 * compact() closes the gaps when the outermost update() ends. Emptied elements and index nodes go
 * to spare lists, from which addAction() takes them again.
 */
#include "engine/base/ActionManager.h"

#include <algorithm>

#include "engine/base/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Node.h"

namespace engine {

// One target's actions in the order added. Slots may be null during an update, so `live` counts
// the real ones; `indexed` tells whether lookups by target still lead here.
struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Action*> actions;
    size_t live = 0;
    bool paused = false;
    bool indexed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    // Elements in elements_ are owned by hand, while those in spare_ belong to that list; none is
    // in both.
    for (Element* e : elements_) delete e;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

bool ActionManager::addAction(Action* action, Node* target, bool paused) {
    // An action that still has a target is already running somewhere and is refused.
    if (!action || !target || action->getTarget()) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return false;
    }
    Element* element = find(target);
    if (!element) {
        if (spare_.empty()) {
            element = new Element();
        } else {
            element = spare_.back().release();
            spare_.pop_back();
        }
        element->target = target;
        element->indexed = true;
        elements_.push_back(element);
        if (spareIndex_.empty()) {
            index_.emplace(target, element);
        } else {
            // Giving an extracted map node a new key and element puts the target in the index
            // without allocating a node.
            TargetMap::node_type node = std::move(spareIndex_.back());
            spareIndex_.pop_back();
            node.key() = target;
            node.mapped() = element;
            index_.insert(std::move(node));
        }
    }
    // The node's own state wins over whatever an earlier, emptied entry remembered.
    element->paused = paused;
    // The list's own reference, given back in detach().
    action->retain();
    element->actions.push_back(action);
    ++element->live;
    action->startWithTarget(target);
    return true;
}

void ActionManager::detach(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (updating_ > 0) {
        // update() walks the slots by index: erasing slot 0 during its step would move slot 1 down
        // and skip it.
        element.actions[index] = nullptr;
        hasHoles_ = true;
    } else {
        element.actions.erase(element.actions.begin() + static_cast<long>(index));
    }
    // The slot and the count are settled before stop(), which may run code that calls back into
    // the manager.
    --element.live;
    action->stop();
    action->release();
}

void ActionManager::dropIfEmpty(Element& element) {
    if (element.live > 0 || !element.indexed) return;
    hasHoles_ = true;
    // During an update the element stays indexed, so an action added to the same target goes into
    // it; compact() decides afterwards.
    if (updating_ > 0) return;
    // The emptied element itself stays in elements_ until the next compact(), but lookups no
    // longer reach it, and a new action for this target gets another element.
    element.indexed = false;
    auto it = index_.find(element.target);
    if (it != index_.end() && it->second == &element) spareIndex_.push_back(index_.extract(it));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto removeFrom = [this, action](Element& e) {
        auto it = std::find(e.actions.begin(), e.actions.end(), action);
        if (it == e.actions.end()) return false;
        detach(e, static_cast<size_t>(it - e.actions.begin()));
        dropIfEmpty(e);
        return true;
    };
    if (Element* e = find(action->getTarget())) {
        if (removeFrom(*e)) return;
    }
    // An action stopped by hand no longer names its target.
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i]->indexed && removeFrom(*elements_[i])) return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Only the first match in the order added is removed.
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            detach(*e, i);
            break;
        }
    }
    dropIfEmpty(*e);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Going backwards keeps the remaining indices valid when detach() erases; the bound is checked
    // again because stop() may shorten the list further.
    for (size_t i = e->actions.size(); i-- > 0;) {
        if (i < e->actions.size() && e->actions[i] && e->actions[i]->getTag() == tag) detach(*e, i);
    }
    dropIfEmpty(*e);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Stopping an action may run code that touches this list, so take one at a time.
    while (e->live > 0) {
        size_t last = e->actions.size();
        while (last > 0 && !e->actions[last - 1]) --last;
        if (last == 0) break;
        detach(*e, last - 1);
    }
    dropIfEmpty(*e);
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* e = elements_[i];
        if (!e->indexed) continue;
        removeAllActionsFromTarget(e->target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = find(target)) {
        for (Action* a : e->actions) {
            if (a && a->getTag() == tag) return a;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    // Without an entry there is nothing to pause; addAction() is told the state when one is made.
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::compact() {
    // A nested update() leaves this to the outermost one, whose loops still rely on the positions.
    if (updating_ > 0 || !hasHoles_) return;
    hasHoles_ = false;
    size_t kept = 0;
    for (Element* e : elements_) {
        if (e->live > 0) {
            auto end = std::remove(e->actions.begin(), e->actions.end(), nullptr);
            e->actions.erase(end, e->actions.end());
            // `kept` never passes the element being read, so survivors slide forward in place and
            // keep their order.
            elements_[kept++] = e;
            continue;
        }
        if (e->indexed) {
            auto it = index_.find(e->target);
            if (it != index_.end() && it->second == e) spareIndex_.push_back(index_.extract(it));
        }
        e->actions.clear();
        e->target = nullptr;
        e->indexed = false;
        spare_.emplace_back(e);
    }
    elements_.resize(kept);
}

void ActionManager::update(float dt) {
    ++updating_;
    // Targets and actions added meanwhile wait for the next frame: the counts are fixed here.
    const size_t elementCount = elements_.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* element = elements_[i];
        if (element->paused || element->live == 0) continue;
        Node* target = element->target;
        // An action may drop the last other reference to its node, so the target is held until its
        // loop ends.
        target->retain();
        const size_t actionCount = element->actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            // The target may have been paused by an earlier action of this frame.
            if (element->paused) break;
            Action* action = element->actions[j];
            if (!action) continue;
            // The step may remove this very action and release the list's reference; this one
            // keeps it alive for the checks below.
            action->retain();
            action->step(dt);
            // An emptied slot means the step already removed the action, and detaching it again
            // would count it twice.
            if (element->actions[j] == action && action->isDone()) detach(*element, j);
            action->release();
        }
        target->release();
    }
    // Lowered before compact(), which does nothing while the count is above zero.
    --updating_;
    compact();
}

}  // namespace engine
