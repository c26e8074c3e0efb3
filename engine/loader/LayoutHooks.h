#pragma once

namespace engine {

// Hooks the layout loader calls on a node whose class implements them: onRegisterCustomClass
// right after the node's reader made it (before its children exist), then, once the children
// are built, onAssignMemberVariable and last onFinishedLoader.
class LayoutHooks {
public:
    virtual ~LayoutHooks() = default;
    virtual void onFinishedLoader() {}
    virtual void onAssignMemberVariable() {}
    virtual void onRegisterCustomClass() {}
};

}  // namespace engine
