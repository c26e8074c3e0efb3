/*
 * Declares a cell that keeps a character's stored record and master data next to the layout nodes
 * it fills from them. setICharacterId is the entry point: it loads both records and then calls the
 * drawing methods.
 */
#pragma once

#include "Common/CustomClassInterface.h"
#include "Database/IDataTable/Character/IDataTableCharacter.h"
#include "Database/MData/MDataCharacter.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class PartsElementIcon;
class PartsSSPlayer;

// The compact cell of one character under a title ("PartsCharacterCell.csb"): the before and
// after cells of the box picker and of synthesis.
class PartsCharacterCell : public engine::Node, public CustomClassInterface {
public:
    // The values are indexes into the title table of the .cpp file, so they must stay contiguous
    // from 0 and in its order.
    enum CHARACTER_BOX_CELL_TYPE { BOX_BEFORE = 0, BOX_AFTER = 1, SYNTHESIS_BASE = 2, SYNTHESIS_MATERIAL = 3 };
    static constexpr const char* kLayoutFile = "PartsCharacterCell.csb";
    // Marks the animation below posIcon_, so it can be found again and reused.
    static constexpr int kAnimationTag = 10000;

    static PartsCharacterCell* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;
    virtual void setICharacterId(int iCharacterId);

    // Draws from master_ as it stands, so the records have to be loaded first; the same goes for
    // reloadUI.
    void initUI();
    void reloadUI();
    void clear();
    void setCellType(CHARACTER_BOX_CELL_TYPE type);
    void setRarity(int rarity);
    void resizeNameLabel();
    int getCharacterMaxLevel() const;

    int getICharacterId() const { return iCharacterId_; }

protected:
    PartsCharacterCell() = default;

private:
    PartsSSPlayer* getAnimation() const;

    // 0 while no character is shown.
    int iCharacterId_ = 0;
    IDataTableCharacter::Character character_;
    MData::Character master_;
    // The node pointers from here on are plain references into the node tree, null for a child the
    // layout lacks.
    engine::Sprite* bg_ = nullptr;
    engine::Label* lblTitle_ = nullptr;
    engine::Sprite* iconRarity_ = nullptr;
    engine::Label* lblLevel_ = nullptr;
    engine::Label* lblName_ = nullptr;
    engine::Node* posIcon_ = nullptr;
    engine::Node* posTop_ = nullptr;
    engine::Label* lblAtkParam_ = nullptr;
    engine::Label* lblDefParam_ = nullptr;
    engine::Label* lblHPParam_ = nullptr;
    engine::Label* lblSpeedParam_ = nullptr;
    PartsElementIcon* elementIcon_ = nullptr;
    // The name's scale in the layout, from which each fit starts.
    float nameScale_ = 1.0f;
};
