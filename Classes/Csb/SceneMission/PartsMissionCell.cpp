/*
 * Shows one mission row from the data handed to setData. onAssignMemberVariable finds the
 * controls, notes the label scales given by the layout and hooks up the reward button. setData may
 * run many times on one cell, so it sets visibility, colour and scale afresh for each row instead
 * of relying on what the last one left. A touch that ends on the button passes the stored row's
 * stepId to rewardCallback.
 */
#include "Csb/SceneMission/PartsMissionCell.h"

#include <string>

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsPageDotCluster.h"
#include "Csb/Common/PartsPageDotClusterReader.h"
#include "Csb/SceneMission/PartsMissionCellReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

const engine::Color3B kEnabledTint(255, 255, 255);
const engine::Color3B kDisabledTint(166, 166, 166);

void setNumber(engine::Label* label, int value) {
    if (label) label->setString(std::to_string(value));
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

PartsMissionCell* PartsMissionCell::create() {
    auto* c = new PartsMissionCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsMissionCell* PartsMissionCell::createFromLayout() {
    PartsMissionCellReader::registerReader();
    return dynamic_cast<PartsMissionCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsMissionCell::onRegisterCustomClass() {
    PartsPageDotClusterReader::registerReader();
}

void PartsMissionCell::onAssignMemberVariable() {
    lblMission_ = dynamic_cast<engine::Label*>(getChildByName("_lblMission"));
    lblTassei_ = dynamic_cast<engine::Label*>(getChildByName("_lblTassei"));
    // The counter is a chain: the slash is a child of the current count and the maximum a child of
    // the slash. A missing link therefore leaves the labels below it null, and moving the slash
    // takes the maximum along.
    lblSlash_ = lblTassei_ ? dynamic_cast<engine::Label*>(lblTassei_->getChildByName("_lblSlash")) : nullptr;
    lblMax_ = lblSlash_ ? dynamic_cast<engine::Label*>(lblSlash_->getChildByName("_lblMax")) : nullptr;
    btnReward_ = dynamic_cast<engine::Button*>(getChildByName("_btnReward"));
    if (btnReward_) {
        lblReward_ = dynamic_cast<engine::Label*>(btnReward_->getChildByName("_lblReward"));
        lblBtnText_ = dynamic_cast<engine::Label*>(btnReward_->getChildByName("_lblBtnText"));
        iconGem_ = btnReward_->getChildByName("icon_gem_2");
        lblComplete_ = dynamic_cast<engine::Label*>(btnReward_->getChildByName("_lblComplete"));
    }
    dotIcon_ = dynamic_cast<PartsPageDotCluster*>(getChildByName("_dotIcon"));
    // The scales are noted before any fitting. Fitting from an already shrunk scale would make the
    // text smaller with each reuse of the cell.
    if (lblMission_) missionScale_ = lblMission_->getScale();
    if (lblBtnText_) btnTextScale_ = lblBtnText_->getScale();

    if (!btnReward_) {
        GAME_ASSERT_REPORT();
        return;
    }
    btnReward_->setPressedActionEnabled(true);
    // The button stays swallowing: it hands its touches to the enclosing table itself, which
    // is how a drag that starts on it still scrolls the list.
    btnReward_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        // Reads data_ when the touch ends, so a reused cell claims the step it shows now.
        if (type == engine::Widget::TouchEventType::ENDED && rewardCallback) rewardCallback(data_.stepId);
    });
}

void PartsMissionCell::setData(const CellData& data) {
    data_ = data;
    if (lblMission_) {
        lblMission_->setString(data.name);
        fitMissionName();
    }
    setNumber(lblTassei_, data.current);
    setNumber(lblMax_, data.target);
    // Has to follow the new count, whose width it reads.
    placeCount();
    setNumber(lblReward_, data.reward);

    // Once all steps are claimed, the button's text, amount and gem make way for the complete
    // label.
    setShown(lblBtnText_, !data.allClaimed);
    setShown(lblReward_, !data.allClaimed);
    setShown(iconGem_, !data.allClaimed);
    setShown(lblComplete_, data.allClaimed);
    if (lblComplete_) lblComplete_->setString(CommonText::get(kCompleteStringId));

    // Meeting the target exactly is enough: 10 of 10 is reached, 9 of 10 is not.
    const bool reached = data.current >= data.target;
    setButtonText(CommonText::get(reached ? kClaimStringId : kInProgressStringId).c_str());
    const bool claimable = reached && !data.allClaimed;
    if (btnReward_) {
        btnReward_->setEnabled(claimable);
        btnReward_->setColor(claimable ? kEnabledTint : kDisabledTint);
    }

    if (dotIcon_) {
        dotIcon_->offFile = kStarOff;
        dotIcon_->onFile = kStarOn;
        dotIcon_->spacing = kStarSpacing;
        dotIcon_->setNumberOfPage(data.ladderLength);
        // Three claimed steps pass 2, and none passes -1.
        dotIcon_->setPageFill(data.stepsClaimed - 1);
    }
}

void PartsMissionCell::fitMissionName() {
    // The layout's scale goes back first, so that the early returns below do not leave the shrink
    // of an earlier name.
    lblMission_->setScale(missionScale_);
    if (!btnReward_) return;
    // The left edge follows from the anchor: a button at x 500, 200 wide, with anchor 0.5 and
    // scale 1, starts at 400. Button and label share this cell as parent, so their positions
    // compare directly.
    const float buttonLeft = btnReward_->getPositionX() - btnReward_->getAnchorPoint().x *
                                                              btnReward_->getContentSize().width *
                                                              btnReward_->getScaleX();
    // The part of the label right of its anchor is what may run into the button.
    const float rightShare = (1.0f - lblMission_->getAnchorPoint().x) * lblMission_->getContentSize().width;
    const float room = buttonLeft - lblMission_->getPositionX();
    if (rightShare <= 0.0f || room <= 0.0f) return;
    // With 300 of room and 400 of unscaled text right of the anchor, a layout scale of 1 drops to
    // 0.75. A name that fits keeps the layout's scale.
    if (rightShare * missionScale_ > room) lblMission_->setScale(room / rightShare);
}

void PartsMissionCell::placeCount() {
    if (!lblTassei_ || !lblSlash_) return;
    // The slash is placed in the count label's own space, where the content width is the right
    // edge, so it moves along as the number gains digits.
    lblSlash_->setPositionX(lblTassei_->getContentSize().width);
}

void PartsMissionCell::setButtonText(const char* text) {
    if (!lblBtnText_ || !btnReward_) return;
    lblBtnText_->setString(text);
    lblBtnText_->setScale(btnTextScale_);
    // The text is a child of the button, so both widths are in the button's own units and its
    // scale does not matter. A button 200 wide allows 170; text 250 wide at scale 1 shrinks to
    // 0.68.
    const float limit = btnReward_->getContentSize().width * kButtonTextShare;
    const float width = lblBtnText_->getContentSize().width;
    if (width > 0.0f && width * btnTextScale_ > limit) lblBtnText_->setScale(limit / width);
}
