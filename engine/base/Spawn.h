#pragma once

#include <vector>

#include "engine/base/ActionInterval.h"

namespace engine {

// Runs actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // Null entries are reported and left out.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Spawn() override;

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Spawn(std::vector<FiniteTimeAction*> actions, float duration);
    enum class State { Waiting, Running, Finished };
    std::vector<FiniteTimeAction*> actions_;
    std::vector<State> states_;
};

}  // namespace engine
