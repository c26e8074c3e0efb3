/*
 * Keeps one text label in step with data that subclasses supply. The label and its layout scale
 * are taken when the layout is assigned; entering the scene, and each kEventReload after that,
 * calls the subclass's redraw(), which hands its text to showText().
 */
#include "Csb/SceneArena/PartsArenaPlate.h"

#include "Common/GameAssert.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/ui/Label.h"

void PartsArenaPlate::onAssignMemberVariable() {
    engine::Node* table = getChildByName("table_coin_2");
    label_ = table ? dynamic_cast<engine::Label*>(table->getChildByName("_lblCoin")) : nullptr;
    if (!label_) GAME_ASSERT_REPORT();
    // Kept before showText() can shrink the label, so each later fit starts from the layout's
    // scale and not from a shrunk one.
    if (label_) baseScale_ = label_->getScale();
}

void PartsArenaPlate::onEnter() {
    Node::onEnter();
    if (!reloadListener_) {
        reloadListener_ = engine::EventListenerCustom::create(kEventReload, [this](engine::EventCustom*) { redraw(); });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(reloadListener_,
                                                                                                      this);
    }
    redraw();
}

void PartsArenaPlate::onExit() {
    if (reloadListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(reloadListener_);
    reloadListener_ = nullptr;
    Node::onExit();
}

void PartsArenaPlate::showText(const std::string& text, float share) {
    if (!label_) return;
    label_->setString(text);
    // A share of 0.65 on a plate 200 wide leaves the text 130.
    CharacterScreenKit::fitWidth(label_, baseScale_, share * getContentSize().width);
}
