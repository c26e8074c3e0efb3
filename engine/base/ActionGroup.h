#pragma once

#include <vector>

namespace engine {

class FiniteTimeAction;

// The children of Sequence and Spawn: a flat list each group retains for its lifetime.
class ActionGroup {
public:
    // The non-null actions, retained. Each null one is logged at the caller's place (file,
    // function, line), where the hole was made.
    static std::vector<FiniteTimeAction*> retainPresent(const std::vector<FiniteTimeAction*>& actions,
                                                        const char* file, const char* function, int line);
    static std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions);
    static void releaseAll(const std::vector<FiniteTimeAction*>& actions);
};

}  // namespace engine
