/*
 * Runs the party screen as a guided step that stays locked until the first cell's level-up button
 * is released. onEnter lets the base class build the cells, replaces its close callback and, on
 * the first entry, locks the screen and marks that button. Using the button passes the tap to the
 * cell, runs stepAction, removes the circle and unlocks closing. onClosed is then called through
 * removeDialog.
 */
#include "Csb/SceneStrengthen/SceneTutorialStrengthen.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneBattle/PartsTutorialCircle.h"
#include "Csb/SceneBattle/PartsTutorialCircleReader.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/PartsPartyCellReader.h"
#include "Csb/SceneStrengthen/SceneTutorialStrengthenReader.h"
#include "engine/loader/LayoutLoader.h"

SceneTutorialStrengthen* SceneTutorialStrengthen::create() {
    auto* s = new SceneTutorialStrengthen();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneTutorialStrengthen* SceneTutorialStrengthen::createFromLayout() {
    SceneTutorialStrengthenReader::registerReader();
    return dynamic_cast<SceneTutorialStrengthen*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneTutorialStrengthen::onEnter() {
    // Read before the base onEnter, which fills the cells; afterwards a first entry could no
    // longer be told from a later one.
    const bool first = getCells().empty();
    SceneStrengthen::onEnter();
    PartsLargeTableReader::registerReader();
    PartsPartyCellReader::registerReader();
    PartsTutorialCircleReader::registerReader();
    // The script waits for its on-closed action: the back key must not close this around it.
    backKeyCloses = false;
    if (!largePopup_) return;
    largePopup_->closeCallback = [this] {
        if (!canClose_) return;
        removeDialog([this] {
            if (onClosed) onClosed();
        });
    };
    if (first) {
        setClosable(false);
        guideFirstCell();
    }
}

void SceneTutorialStrengthen::guideFirstCell() {
    if (getCells().empty()) return;
    PartsPartyCell* cell = getCells().front();
    PartsButton* levelUp = cell->getLevelUpButton();
    if (!levelUp) {
        GAME_ASSERT_REPORT();
        return;
    }
    circle_ = PartsTutorialCircle::addTo(levelUp);
    levelUp->addTouchEventListener([this, cell](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) onFirstLevelUp(cell);
    });
}

void SceneTutorialStrengthen::onFirstLevelUp(PartsPartyCell* cell) {
    // A cell without a character id skips the level-up, but the tutorial step still goes on.
    if (cell->getICharacterId() > 0) cell->tapLevelupBtn();
    if (stepAction) {
        // The action may clear itself.
        const auto action = stepAction;
        action(cell->getICharacterId(), cell->getCharacter().level);
        if (circle_) circle_->removeFromParent();
        circle_ = nullptr;
    }
    setClosable(true);
}

void SceneTutorialStrengthen::setClosable(bool closable) {
    // The flag guards closeCallback itself and the button state shows it, so both have to change
    // together.
    canClose_ = closable;
    if (largePopup_) largePopup_->setButtonEnabled(closable);
}
