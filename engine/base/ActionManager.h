#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, targets in the order they first got an action, each target's
// actions in the order they were run. Actions may stop themselves, other actions or remove
// their node while they run: the node and the actions are retained during the step.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` at once; false when it is null or already running somewhere.
    bool addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element;
    using TargetMap = std::unordered_map<const Node*, Element*>;

    Element* find(const Node* target) const;
    void detach(Element& element, size_t index);
    // An emptied entry leaves the index at once outside a frame, so the target's next action
    // starts a new one at the end of the order.
    void dropIfEmpty(Element& element);
    void compact();

    // Walked by index: removals during a frame leave holes (null actions, empty entries) that
    // are squeezed out once the walk is over.
    std::vector<Element*> elements_;
    TargetMap index_;
    // Entries and map nodes kept for the next target, so running an action on a fresh node (an
    // effect or a label) allocates nothing.
    std::vector<std::unique_ptr<Element>> spare_;
    std::vector<TargetMap::node_type> spareIndex_;
    int updating_ = 0;
    bool hasHoles_ = false;
};

}  // namespace engine
