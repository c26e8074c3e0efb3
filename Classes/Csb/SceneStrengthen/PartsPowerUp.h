#pragma once

#include "Common/CustomClassInterface.h"
#include "Csb/SceneStrengthen/CharacterIconGrid.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
}
class PartsCharacterIcon;
class PartsPowerUpCell;
class PartsPowerUpLargeTable;
class PartsSortButton;

// The level-up page of the strengthening screen ("PartsPowerUp.csb"): every character as an
// icon; the tapped one shows in the top cell, whose button buys its next level.
class PartsPowerUp : public engine::Node, public CustomClassInterface {
public:
    static constexpr int kTitleStringId = 1;
    static constexpr float kTableWidth = 642.0f;

    static PartsPowerUp* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    virtual void reloadTable(bool keepOffset);
    void select(PartsCharacterIcon* icon);

    CharacterIconGrid& getGrid() { return grid_; }
    PartsPowerUpLargeTable* getLargeTable() const { return largeTable_; }
    PartsPowerUpCell* getCharacterCell() const { return characterCell_; }
    PartsSortButton* getSortButton() const { return sortButton_; }

protected:
    PartsPowerUp() = default;

private:
    CharacterIconGrid grid_;
    PartsPowerUpLargeTable* largeTable_ = nullptr;
    engine::Node* posTop_ = nullptr;
    PartsPowerUpCell* characterCell_ = nullptr;
    PartsSortButton* sortButton_ = nullptr;
    engine::Label* lblMax_ = nullptr;
    engine::Label* lblPosession_ = nullptr;
    bool built_ = false;
};
