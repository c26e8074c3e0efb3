#pragma once

#include <functional>
#include <string>

#include "Common/PartsAnimationButton.h"

namespace engine {
class Label;
}

// The stage button ("PartsStageButton.csb": "button", "stageCountLabel"): the quest's name on a
// frame that widens with it; a tap opens the quest select once the tutorial is done.
class PartsStageButton : public PartsAnimationButton {
public:
    static constexpr const char* kLayoutFile = "PartsStageButton.csb";
    static constexpr int kMinFrameWidth = 283;
    static constexpr int kFramePadding = 60;

    static PartsStageButton* create();
    // Loads a new button (its reader registered first); null when that fails.
    static PartsStageButton* createNode();

    void onAssignMemberVariable() override;
    void onEnter() override;

    void setStageName(const std::string& name);
    // The frame's width for a name `textWidth` wide.
    static int frameWidthFor(int textWidth);

    // Replaces the quest select a tap opens (tests); none restores it.
    static void setQuestSelectOpener(std::function<void()> open);

    engine::Label* getStageLabel() const { return stageLabel_; }

protected:
    PartsStageButton() = default;

private:
    static void onTap();

    engine::Label* stageLabel_ = nullptr;
    static inline std::function<void()> openQuestSelect_;
};
