/*
 * Fills one ranking row from a RankingUserInfo. createFromLayout() builds the node,
 * onAssignMemberVariable() finds its labels, icons and background, and setUserInfo() then writes
 * the data into them. Each call to setUserInfo() sets visibility and tint both ways, so nothing of
 * an earlier entry stays in those when a cell is filled again.
 */
#include "Csb/SceneArena/PartsArenaRankingCell.h"

#include <string>

#include "Common/GameAssert.h"
#include "Csb/SceneArena/PartsArenaRankingCellReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsCharacterIconReader.h"
#include "Network/ArinaManager.h"
#include "Work/ArenaRules.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr engine::Color3B kOwnRowTint(255, 155, 170);
// White leaves the picture's own colours unchanged.
constexpr engine::Color3B kRowTint(255, 255, 255);
constexpr const char* kLevelPrefix = "Lv:";

}  // namespace

PartsArenaRankingCell* PartsArenaRankingCell::create() {
    auto* node = new PartsArenaRankingCell();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

PartsArenaRankingCell* PartsArenaRankingCell::createFromLayout() {
    // Registered before createNode(), which needs the reader to build this class from the layout.
    PartsArenaRankingCellReader::registerReader();
    return dynamic_cast<PartsArenaRankingCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsArenaRankingCell::onRegisterCustomClass() { PartsCharacterIconReader::registerReader(); }

void PartsArenaRankingCell::onAssignMemberVariable() {
    lblRank_ = dynamic_cast<engine::Label*>(getChildByName("BitmapFontLabel_1"));
    lblPoint_ = dynamic_cast<engine::Label*>(getChildByName("BitmapFontLabel_1_0"));
    lblName_ = dynamic_cast<engine::Label*>(getChildByName("BitmapFontLabel_1_0_0"));
    background_ = dynamic_cast<engine::Sprite*>(getChildByName("bg_other"));
    // The layout counts from 1: icons_[0] is "FileNode_1" and icons_[2] is "FileNode_3".
    for (size_t i = 0; i < icons_.size(); ++i)
        icons_[i] = dynamic_cast<PartsCharacterIcon*>(getChildByName("FileNode_" + std::to_string(i + 1)));
    if (!lblRank_ || !lblPoint_ || !lblName_ || !background_ || !icons_[0] || !icons_[1] || !icons_[2])
        GAME_ASSERT_REPORT();
}

void PartsArenaRankingCell::setUserInfo(const RankingUserInfo& entry) {
    if (lblName_) lblName_->setString(entry.user.name);
    if (lblPoint_) lblPoint_->setString(std::to_string(entry.user.point));
    if (lblRank_) lblRank_->setString(std::to_string(entry.user.rank));
    // With two party members, icons 0 and 1 are filled and icon 2 is cleared and hidden.
    for (size_t i = 0; i < icons_.size(); ++i) {
        PartsCharacterIcon* icon = icons_[i];
        if (!icon) continue;
        // A party of fewer than three leaves the other places empty.
        if (i >= entry.characters.size()) {
            icon->clear();
            icon->setVisible(false);
            continue;
        }
        const CharacterInfo& member = entry.characters[i];
        icon->setVisible(true);
        icon->setCharacterM(member.masterCharacterId);
        icon->setNoVsible(false);
        icon->setLvVisible(true);
        // The level comes from the ranking entry and is written after setCharacterM(), which gets
        // only the master id: level 25 shows as "Lv:25".
        if (auto* level = dynamic_cast<engine::Label*>(icon->getChildByName("_lblLevel")))
            level->setString(kLevelPrefix + std::to_string(member.level));
    }
    if (background_) {
        CharacterScreenKit::showFile(background_, ArenaRules::rankTablePicture(entry.user.rank));
        const bool own = entry.user.rank == ArinaManager::getInstance()->getPlayer().rank;
        background_->setColor(own ? kOwnRowTint : kRowTint);
    }
}
