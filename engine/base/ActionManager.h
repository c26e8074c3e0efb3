#pragma once

#include <memory>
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
    Element* find(const Node* target) const;
    void detach(Element& element, size_t index);
    void compact();

    std::vector<std::shared_ptr<Element>> elements_;
    std::vector<std::shared_ptr<Element>> elementSnapshot_;
    std::vector<Action*> actionSnapshot_;
    // Emptied entries kept for the next target, so running an action on a fresh node (an
    // effect or a label) does not allocate one.
    std::vector<std::shared_ptr<Element>> spare_;
    int updating_ = 0;
};

}  // namespace engine
