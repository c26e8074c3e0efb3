#include "Csb/SceneStrengthen/ScenePowerUp.h"

#include "Common/GameAssert.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsPowerUp.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"
#include "Csb/SceneStrengthen/PartsPowerUpReader.h"
#include "Csb/SceneStrengthen/ScenePowerUpReader.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/loader/LayoutLoader.h"

ScenePowerUp* ScenePowerUp::create() {
    auto* s = new ScenePowerUp();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

ScenePowerUp* ScenePowerUp::createFromLayout() {
    ScenePowerUpReader::registerReader();
    return dynamic_cast<ScenePowerUp*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void ScenePowerUp::onRegisterCustomClass() { PartsPowerUpReader::registerReader(); }

void ScenePowerUp::onAssignMemberVariable() {
    levelUp_ = dynamic_cast<PartsPowerUp*>(getChildByName("FileNode_3"));
    if (!levelUp_) GAME_ASSERT_REPORT();
}

void ScenePowerUp::onEnter() {
    TabSceneBase::onEnter();
    if (listener_ || !levelUp_) return;
    if (PartsPowerUpLargeTable* frame = levelUp_->getLargeTable()) {
        frame->closeCallback = [this] { removeDialog(nullptr); };
        // The sell and synthesis pages come later: never an empty page.
        frame->disableTab(frame->getCenterTab());
        frame->disableTab(frame->getRightTab());
    }
    listener_ = engine::EventListenerCustom::create(CharacterScreenKit::kEventReloadPowerUpTable,
                                                    [this](engine::EventCustom*) { levelUp_->reloadTable(false); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    showLevelUpPage();
}

void ScenePowerUp::showLevelUpPage() {
    if (!levelUp_) return;
    levelUp_->reloadTable(false);
    levelUp_->setVisible(true);
}
