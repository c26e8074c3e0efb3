/*
 * Shows one sort choice as a label fitted to its background. The label's scale is saved when the
 * layout is loaded, and setLabelName fits each new name from it.
 */
#include "Csb/SceneStrengthen/PartsSortCell.h"

#include "Common/GameAssert.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsSortCellReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

PartsSortCell* PartsSortCell::create() {
    auto* c = new PartsSortCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsSortCell* PartsSortCell::createFromLayout() {
    PartsSortCellReader::registerReader();
    return dynamic_cast<PartsSortCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsSortCell::onAssignMemberVariable() {
    lblStage_ = dynamic_cast<engine::Label*>(getChildByName("_lblStage"));
    bg_ = getChildByName("_bg");
    if (!lblStage_ || !bg_) GAME_ASSERT_REPORT();
    // Kept from the layout because fitting may change the label's scale later.
    if (lblStage_) labelScale_ = lblStage_->getScale();
}

// The name is stored even without a label, so getLabelName still answers. The fit starts from the
// saved scale and not the current one, so an earlier long name has no effect on this one. A
// background 400 wide gives the text 0.85 * 400 = 340.
void PartsSortCell::setLabelName(const std::string& name) {
    name_ = name;
    if (!lblStage_) return;
    lblStage_->setString(name);
    if (bg_) CharacterScreenKit::fitWidth(lblStage_, labelScale_, kLabelShare * bg_->getContentSize().width);
}
