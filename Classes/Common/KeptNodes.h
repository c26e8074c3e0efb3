#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"

// Nodes of type T whose play has ended, kept to be shown again: building them from their layout
// each time is most of what a battle frame would allocate. At most `Most` wait; the list is never
// destroyed, since nodes must not outlive the engine.
template <typename T, size_t Most>
class KeptNodes {
public:
    // The last one kept, handed out as a new one would be (held once, by the autorelease pool);
    // null when none waits.
    static T* take() {
        std::vector<engine::RefPtr<T>>& kept = list();
        if (kept.empty()) return nullptr;
        T* node = kept.back().get();
        node->retain();
        node->autorelease();
        kept.pop_back();
        return node;
    }
    // Takes the node off its parent and keeps it while there is room, else lets it go.
    static void keep(T* node) {
        std::vector<engine::RefPtr<T>>& kept = list();
        if (kept.size() >= Most) {
            node->removeFromParent();
            return;
        }
        kept.emplace_back(node);
        // Without cleanup: the node keeps its timeline for its next play.
        node->removeFromParent(false);
    }
    static void clear() { list().clear(); }
    static size_t size() { return list().size(); }

private:
    static std::vector<engine::RefPtr<T>>& list() {
        static auto* kept = new std::vector<engine::RefPtr<T>>();
        return *kept;
    }
};
