#pragma once

#include <functional>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
}

// The sort button of a character list ("PartsSortButton.csb", button "btn"): opens the sort
// popup, which calls the owner back after a choice.
class PartsSortButton : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsSortButton.csb";
    static constexpr int kLabelStringId = 134;

    static PartsSortButton* create();

    void onAssignMemberVariable() override;
    void onEnter() override;
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    void openPopup();

    engine::Button* getButton() const { return button_; }

protected:
    PartsSortButton() = default;

private:
    engine::Button* button_ = nullptr;
    std::function<void()> callback_;
};
