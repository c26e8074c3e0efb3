#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// A button ("button") with an optional label ("label") and a timeline; a tap that ends on
// the button calls `callback`.
class PartsAnimationButton : public engine::Node, public CustomClassInterface {
public:
    static PartsAnimationButton* create();

    void onAssignMemberVariable() override;
    void onEnter() override;

    // Stops every action of this node, then plays the animation `name` of `file`.
    void startAnimation(const std::string& file, const std::string& name, bool loop);
    void setText(const std::string& text);
    void setEnabled(bool enabled);

    engine::Button* button = nullptr;
    engine::Label* label = nullptr;
    std::function<void()> callback;

protected:
    PartsAnimationButton() = default;
};
