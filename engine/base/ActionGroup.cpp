/*
 * Shared ownership and copying helpers for lists of child actions, which keep the children's
 * order.
 */
#include "engine/base/ActionGroup.h"

#include "engine/base/FiniteTimeAction.h"
#include "engine/base/Log.h"

namespace engine {

std::vector<FiniteTimeAction*> ActionGroup::retainPresent(const std::vector<FiniteTimeAction*>& actions,
                                                          const char* file, const char* function, int line) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            Log::error("%s function:%s line:%d", file, function, line);
            continue;
        }
        // One reference per listed entry, so an action listed twice is retained twice;
        // releaseAll() gives them back the same way.
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

std::vector<FiniteTimeAction*> ActionGroup::cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    // Neither this nor releaseAll() checks for null, so pass lists filtered by retainPresent().
    for (FiniteTimeAction* a : actions) copies.push_back(a->clone());
    return copies;
}

void ActionGroup::releaseAll(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
}

}  // namespace engine
