/*
 * Adds three page tabs to the large table frame. The tabs are looked up when members are assigned,
 * and get their texts on entering the scene. A page then gives callbacks to the tabs that lead
 * elsewhere, which also tints them, so the untinted tab is the current page's. The setters need
 * the lookup to have run, since they skip a null tab.
 */
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"

#include "Common/GameAssert.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
// 166 of 255 leaves about 65 percent of each colour channel.
const engine::Color3B kOtherPageTint(166, 166, 166);
// Share of the tab's width a label may fill: a tab 200 wide allows 160.
constexpr float kLabelShare = 0.8f;
}  // namespace

PartsPowerUpLargeTable* PartsPowerUpLargeTable::create() {
    auto* t = new PartsPowerUpLargeTable();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

void PartsPowerUpLargeTable::onAssignMemberVariable() {
    PartsLargeTable::onAssignMemberVariable();
    // The node names do not follow the sides: _btnGosei_0 is the left tab and _btnGosei the right
    // one.
    left_ = dynamic_cast<engine::Button*>(getChildByName("_btnGosei_0"));
    center_ = dynamic_cast<engine::Button*>(getChildByName("_btnSell"));
    right_ = dynamic_cast<engine::Button*>(getChildByName("_btnGosei"));
    if (!left_ || !center_ || !right_) GAME_ASSERT_REPORT();
}

void PartsPowerUpLargeTable::onEnter() {
    PartsLargeTable::onEnter();
    const std::pair<engine::Button*, int> tabs[] = {
        {left_, kLeftStringId}, {center_, kCenterStringId}, {right_, kRightStringId}};
    for (const auto& [tab, stringId] : tabs) {
        // A missing tab or label is passed over, so the remaining tabs still get their texts.
        if (!tab) continue;
        auto* label = dynamic_cast<engine::Label*>(tab->getChildByName("_lblTab"));
        if (!label) continue;
        // The text is set before fitting, because the label's width depends on it.
        label->setString(CharacterScreenKit::text(stringId));
        CharacterScreenKit::fitWidth(label, 1.0f, kLabelShare * tab->getContentSize().width);
    }
}

void PartsPowerUpLargeTable::setTab(engine::Button* tab, std::function<void()> callback) {
    if (!tab) return;
    tab->setColor(kOtherPageTint);
    tab->setPressedActionEnabled(true);
    // The listener keeps its own copy of the callback, so the caller's may go away. An empty
    // callback still tints the tab, but a tap then does nothing.
    tab->addTouchEventListener([callback](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED && callback) callback();
    });
}

void PartsPowerUpLargeTable::setCallbackLeft(std::function<void()> callback) { setTab(left_, std::move(callback)); }
void PartsPowerUpLargeTable::setCallbackCenter(std::function<void()> callback) { setTab(center_, std::move(callback)); }
void PartsPowerUpLargeTable::setCallbackRight(std::function<void()> callback) { setTab(right_, std::move(callback)); }

// Attaches no listener, unlike setTab; the shared helper alone sets the tab's state.
void PartsPowerUpLargeTable::disableTab(engine::Button* tab) {
    CharacterScreenKit::setLook(tab, false);
}
