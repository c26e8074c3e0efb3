#include "engine/base/ActionManager.h"

#include <algorithm>

#include "engine/base/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Node.h"

namespace engine {
namespace {

// Enough for every node that runs actions in a busy battle frame.
constexpr size_t kMostSpareEntries = 64;

}  // namespace

struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Action*> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const auto& e : elements_) {
        if (e->target == target) return e.get();
    }
    return nullptr;
}

bool ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target || action->getTarget()) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return false;
    }
    Element* element = find(target);
    if (!element) {
        if (spare_.empty()) {
            elements_.push_back(std::make_shared<Element>());
        } else {
            elements_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        element = elements_.back().get();
        element->target = target;
    }
    // The node's own state wins over whatever an earlier, emptied entry remembered.
    element->paused = paused;
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
    return true;
}

void ActionManager::detach(Element& element, size_t index) {
    Action* action = element.actions[index];
    element.actions.erase(element.actions.begin() + static_cast<long>(index));
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& e : elements_) {
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it != e->actions.end()) {
            detach(*e, static_cast<size_t>(it - e->actions.begin()));
            compact();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i]->getTag() == tag) {
            detach(*e, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = e->actions.size(); i-- > 0;) {
        if (i < e->actions.size() && e->actions[i]->getTag() == tag) detach(*e, i);
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Stopping an action may run code that touches this list, so take one at a time.
    while (!e->actions.empty()) detach(*e, e->actions.size() - 1);
    compact();
}

void ActionManager::removeAllActions() {
    for (auto& e : elements_) {
        while (!e->actions.empty()) detach(*e, e->actions.size() - 1);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = find(target)) {
        for (Action* a : e->actions) {
            if (a->getTag() == tag) return a;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::compact() {
    if (updating_ > 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        std::shared_ptr<Element>& e = elements_[i];
        if (!e->actions.empty()) {
            if (kept != i) elements_[kept] = std::move(e);
            ++kept;
        } else if (e.use_count() == 1 && spare_.size() < kMostSpareEntries) {
            // Only an entry nobody else holds can be handed to another target.
            e->target = nullptr;
            spare_.push_back(std::move(e));
        }
    }
    elements_.erase(elements_.begin() + static_cast<long>(kept), elements_.end());
}

void ActionManager::update(float dt) {
    ++updating_;
    // Snapshots in buffers kept between frames, so a steady frame allocates nothing here.
    // A frame run from inside an action (never in the game) must not reuse the outer buffers.
    std::vector<std::shared_ptr<Element>> nestedElements;
    std::vector<Action*> nestedActions;
    std::vector<std::shared_ptr<Element>>& elements = updating_ > 1 ? nestedElements : elementSnapshot_;
    elements.assign(elements_.begin(), elements_.end());
    for (auto& element : elements) {
        if (element->paused || element->actions.empty()) continue;
        Node* target = element->target;
        target->retain();
        std::vector<Action*>& actions = updating_ > 1 ? nestedActions : actionSnapshot_;
        actions.assign(element->actions.begin(), element->actions.end());
        for (Action* a : actions) a->retain();
        for (Action* action : actions) {
            // Skip actions removed by an earlier one in this frame (or the target paused meanwhile).
            if (element->paused) break;
            auto it = std::find(element->actions.begin(), element->actions.end(), action);
            if (it == element->actions.end()) continue;
            action->step(dt);
            it = std::find(element->actions.begin(), element->actions.end(), action);
            if (it != element->actions.end() && action->isDone()) {
                detach(*element, static_cast<size_t>(it - element->actions.begin()));
            }
        }
        for (Action* a : actions) a->release();
        actions.clear();
        target->release();
    }
    elements.clear();
    --updating_;
    compact();
}

}  // namespace engine
