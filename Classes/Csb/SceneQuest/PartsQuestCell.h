/*
 * Declares a cell node that is made from its layout and then filled through three setters, each
 * taking one part of a quest row. The quest table hands the same widget out again for other rows,
 * so each setter has to replace what the previous row left behind. The lock state comes in from
 * the scene; the cell is not asked to judge it.
 */
#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Database/MData/MDataQuestCondition.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One quest of the quest select ("PartsQuestCell.csb"): its area picture, name, collected
// drops, cleared mark, and for a locked quest the lock and what unlocks it.
class PartsQuestCell : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsQuestCell.csb";
    // The %d takes the background number: 3 gives quest_cell_area3.png.
    static constexpr const char* kBackgroundFormat = "quest_cell_area%d.png";
    static constexpr int kCollectedStringId = 62;
    static constexpr int kUnlockStringId = 167;
    static constexpr int kItemKindsStringId = 164;
    static constexpr int kArenaPointsStringId = 165;
    static constexpr int kOwnsItemStringId = 166;
    static constexpr float kLockGap = 8.0f;

    static PartsQuestCell* create();
    static PartsQuestCell* createFromLayout();

    void onAssignMemberVariable() override;

    void setStage(const std::string& name, int percent, int backgroundNumber);
    void setClear(bool cleared);
    // The scene passes the row's own locked flag, the same one its tap handler tests, so the lock
    // shown and the answer to a tap agree.
    void setQuestCondition(const std::vector<MData::QuestCondition>& conditions, bool locked);
    std::string createQuestConditionString() const;

    engine::Label* getPercentLabel() const { return lblPercent_; }
    engine::Node* getLock() const { return lock_; }

protected:
    PartsQuestCell() = default;

private:
    void fitPercentLabel();

    engine::Sprite* bg_ = nullptr;
    engine::Label* lblStage_ = nullptr;
    engine::Label* lblPercent_ = nullptr;
    engine::Node* lblClear_ = nullptr;
    engine::Node* lock_ = nullptr;
    std::vector<MData::QuestCondition> conditions_;
    float percentScale_ = 1.0f;
};
