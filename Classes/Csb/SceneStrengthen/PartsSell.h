#pragma once

#include "Common/CustomClassInterface.h"
#include "Csb/SceneStrengthen/CharacterIconGrid.h"
#include "Work/PowerUpRules.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
}
class PartsCharacterIcon;
class PartsPowerUpLargeTable;
class PartsSortButton;

// The sell page of the strengthening screen ("PartsSell.csb"): bench characters are picked
// from the grid, their count and total price shown, and sold together after a question.
class PartsSell : public engine::Node, public CustomClassInterface {
public:
    static constexpr int kTitleStringId = 78;
    static constexpr int kSellStringId = 79;
    static constexpr int kSelectStringId = 174;
    static constexpr int kSellPriceStringId = 175;
    static constexpr int kCountFormatId = 172;
    static constexpr int kTotalFormatId = 173;
    static constexpr int kNothingChosenStringId = 176;
    static constexpr int kSoldStringId = 177;
    static constexpr int kQuestionFormatId = 178;
    static constexpr int kCancelStringId = 24;
    static constexpr float kTableWidth = 642.0f;
    // The question before a sale, by name for those who answer it.
    static constexpr const char* kQuestionName = "PartsSellQuestion";

    static PartsSell* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    virtual void reloadTable(bool keepOffset);
    void tapCharacterIcon(int iCharacterId);
    // The second button: the question, or the hint when nothing is picked.
    void confirmSale();
    // The question's yes: one stored sale.
    void sell();

    const PowerUpRules::SellSelection& getSelection() const { return selection_; }
    CharacterIconGrid& getGrid() { return grid_; }
    PartsPowerUpLargeTable* getLargeTable() const { return largeTable_; }
    PartsSortButton* getSortButton() const { return sortButton_; }

protected:
    PartsSell() = default;

private:
    void updateCountLabels();

    CharacterIconGrid grid_;
    PowerUpRules::SellSelection selection_;
    PartsPowerUpLargeTable* largeTable_ = nullptr;
    engine::Node* posTop_ = nullptr;
    PartsSortButton* sortButton_ = nullptr;
    engine::Label* lblSelect_ = nullptr;
    engine::Label* lblSellPrice_ = nullptr;
    engine::Label* lblSelectCount_ = nullptr;
    engine::Label* lblSellPriceCount_ = nullptr;
    bool built_ = false;
};
