#pragma once

#include <functional>

#include "Common/CustomClassInterface.h"
#include "Work/WorkMission.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine
class PartsPageDotCluster;

// One row of the mission list ("PartsMissionCell.csb"): the mission's name, its counter over
// the shown step's target, the reward button and a star per step of the ladder.
class PartsMissionCell : public engine::Node, public CustomClassInterface {
public:
    using CellData = WorkMission::Row;

    static constexpr const char* kLayoutFile = "PartsMissionCell.csb";
    static constexpr const char* kStarOff = "star_off.png";
    static constexpr const char* kStarOn = "star_on.png";
    static constexpr float kStarSpacing = 30.0f;
    static constexpr int kClaimStringId = 72;
    static constexpr int kInProgressStringId = 73;
    static constexpr int kCompleteStringId = 81;
    // Share of the button's width the button text may take.
    static constexpr float kButtonTextShare = 0.85f;

    static PartsMissionCell* create();
    // Loads the cell's layout (its reader registered first); null when that fails.
    static PartsMissionCell* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;

    void setData(const CellData& data);
    const CellData& getData() const { return data_; }

    // Called with the shown step's id when a touch ends on the reward button.
    std::function<void(int stepId)> rewardCallback;

    engine::Button* getRewardButton() const { return btnReward_; }

protected:
    PartsMissionCell() = default;

private:
    void fitMissionName();
    void placeCount();
    void setButtonText(const char* text);

    CellData data_;
    engine::Label* lblMission_ = nullptr;
    engine::Label* lblTassei_ = nullptr;
    engine::Label* lblSlash_ = nullptr;
    engine::Label* lblMax_ = nullptr;
    engine::Button* btnReward_ = nullptr;
    engine::Label* lblReward_ = nullptr;
    engine::Label* lblBtnText_ = nullptr;
    engine::Node* iconGem_ = nullptr;
    engine::Label* lblComplete_ = nullptr;
    PartsPageDotCluster* dotIcon_ = nullptr;
    float missionScale_ = 1.0f;
    float btnTextScale_ = 1.0f;
};
