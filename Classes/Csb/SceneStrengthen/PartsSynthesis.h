#pragma once

#include <vector>

#include "Common/CustomClassInterface.h"
#include "Csb/SceneStrengthen/CharacterIconGrid.h"
#include "engine/base/Node.h"

class PartsCharacterCell;
class PartsCharacterIcon;
class PartsPowerUpLargeTable;
class PartsSortButton;

// The synthesis page of the strengthening screen ("PartsSynthesis.csb"): a base and a material
// are picked from the grid; after a question the material is fused into the base, which takes
// over its skills and, for the same kind, a higher level limit.
class PartsSynthesis : public engine::Node, public CustomClassInterface {
public:
    using Skill = IDataTableCharacter::Skill;

    static constexpr int kTitleStringId = 78;
    static constexpr int kSynthesizeStringId = 79;
    static constexpr int kQuestionStringId = 108;
    static constexpr int kCancelStringId = 24;
    static constexpr int kTooManySkillsStringId = 96;
    static constexpr int kResultTitleStringId = 95;
    static constexpr float kTableWidth = 642.0f;
    static constexpr const char* kQuestionName = "PartsSynthesisQuestion";
    static constexpr const char* kSound = "battle_start.mp3";
    // The animation over everything, and the layer that lets a tap skip it.
    static constexpr int kAnimeZOrder = 100000;
    static constexpr int kSkipLayerTag = 126;
    static constexpr int kSkipLayerZOrder = 10003;
    static constexpr float kAnimeX = 426.0f;
    static constexpr float kAnimeY = 568.0f;
    static constexpr const char* kAnimeName = "PartsAnimeGousei";

    static PartsSynthesis* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    virtual void reloadTable(bool keepOffset);
    void tapCharacterIcon(int iCharacterId);
    void setSynthesisEnabled(bool enabled);
    // The second button: the question before the synthesis.
    void changeConfirmScene();
    void initCharacterCell();

    int getBaseId() const { return baseId_; }
    int getMaterialId() const { return materialId_; }
    bool isSynthesisEnabled() const { return synthesisEnabled_; }
    CharacterIconGrid& getGrid() { return grid_; }
    PartsPowerUpLargeTable* getLargeTable() const { return largeTable_; }
    PartsCharacterCell* getBaseCell() const { return beforeCell_; }
    PartsCharacterCell* getMaterialCell() const { return afterCell_; }

protected:
    PartsSynthesis() = default;

private:
    void decorate(PartsCharacterIcon* icon, const IDataTableCharacter::Character& c);
    void updateSynthesisButton();
    // The question's yes: the discard list first when the merged skills do not fit.
    void confirmed();
    void synthesize(const std::vector<Skill>& skills);
    // The result popup for the base, the pages told, the animation and its layer gone.
    static void showResult(int baseId);
    std::vector<Skill> mergedSkills() const;

    CharacterIconGrid grid_;
    PartsPowerUpLargeTable* largeTable_ = nullptr;
    engine::Node* posTop_ = nullptr;
    PartsCharacterCell* beforeCell_ = nullptr;
    PartsCharacterCell* afterCell_ = nullptr;
    PartsSortButton* sortButton_ = nullptr;
    int baseId_ = 0;
    int baseMCharacterId_ = 0;
    int materialId_ = 0;
    bool synthesisEnabled_ = false;
    bool built_ = false;
};
