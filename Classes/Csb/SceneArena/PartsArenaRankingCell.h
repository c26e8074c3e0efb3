#pragma once

#include <array>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

struct RankingUserInfo;
namespace engine {
class Label;
class Sprite;
}  // namespace engine
class PartsCharacterIcon;

// One row of the arena ranking ("PartsArenaRankingCell.csb"): rank, points, name and the first
// three party members; the player's own row is tinted.
class PartsArenaRankingCell : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsArenaRankingCell.csb";
    static constexpr int kIcons = 3;

    static PartsArenaRankingCell* create();
    static PartsArenaRankingCell* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void setUserInfo(const RankingUserInfo& entry);

    engine::Sprite* getBackground() const { return background_; }
    PartsCharacterIcon* getIcon(int i) const { return icons_[static_cast<size_t>(i)]; }

protected:
    PartsArenaRankingCell() = default;

private:
    engine::Label* lblRank_ = nullptr;
    engine::Label* lblPoint_ = nullptr;
    engine::Label* lblName_ = nullptr;
    engine::Sprite* background_ = nullptr;
    std::array<PartsCharacterIcon*, kIcons> icons_{};
};
