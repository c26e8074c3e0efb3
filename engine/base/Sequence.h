#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/ActionInterval.h"

namespace engine {

// Runs actions one after another. Each child starts when the previous one ends, within the same
// frame, so an instant child placed after a 0.1 s delay runs on the frame that completes 0.1 s.
class Sequence : public ActionInterval {
public:
    // Null entries are reported and left out.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    explicit Sequence(std::vector<FiniteTimeAction*> actions, float duration);
    std::vector<FiniteTimeAction*> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
