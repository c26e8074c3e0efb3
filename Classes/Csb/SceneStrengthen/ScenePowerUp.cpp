/*
 * Shows the level-up, sell and synthesis pages of one screen, one at a time.
 * onAssignMemberVariable finds the pages by node name, and the first onEnter wires each page's
 * frame so that its tabs and close button work. Tab changes go through showPage, which reloads the
 * target page before making it visible, while a custom event reloads all three. Entering synthesis
 * from the level-up page can also open up to two one-time hints, remembered in UserDefault.
 */
#include "Csb/SceneStrengthen/ScenePowerUp.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsPowerUp.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"
#include "Csb/SceneStrengthen/PartsPowerUpReader.h"
#include "Csb/SceneStrengthen/PartsSell.h"
#include "Csb/SceneStrengthen/PartsSellReader.h"
#include "Csb/SceneStrengthen/PartsSynthesis.h"
#include "Csb/SceneStrengthen/PartsSynthesisReader.h"
#include "Csb/SceneStrengthen/ScenePowerUpReader.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/UserDefault.h"

namespace {
bool seen(const char* key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key, 0) != 0;
}

void markSeen(const char* key) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(key, 1);
    // Unsaved, the explanation only shows once more on the next run.
    if (!settings->flush()) GAME_ASSERT_REPORT();
}
}  // namespace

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

void ScenePowerUp::onRegisterCustomClass() {
    PartsPowerUpReader::registerReader();
    PartsSellReader::registerReader();
    PartsSynthesisReader::registerReader();
}

void ScenePowerUp::onAssignMemberVariable() {
    levelUp_ = dynamic_cast<PartsPowerUp*>(getChildByName("FileNode_3"));
    sell_ = dynamic_cast<PartsSell*>(getChildByName("FileNode_3_0"));
    synthesis_ = dynamic_cast<PartsSynthesis*>(getChildByName("FileNode_1"));
    if (!levelUp_ || !sell_ || !synthesis_) GAME_ASSERT_REPORT();
}

// Left is level-up, centre is sell and right is synthesis in all three frames. A page's own tab
// gets no callback here.
void ScenePowerUp::wireFrame(PartsPowerUpLargeTable* frame, Page page) {
    if (!frame) return;
    frame->closeCallback = [this] { removeDialog(nullptr); };
    if (page != Page::LevelUp) frame->setCallbackLeft([this] { showLevelUpPage(); });
    if (page != Page::Sell) frame->setCallbackCenter([this] { showSellPage(); });
    // Only the level-up frame passes true, so coming from the sell page opens synthesis without
    // hints.
    if (page != Page::Synthesis)
        frame->setCallbackRight([this, page] { showSynthesisPage(page == Page::LevelUp); });
}

void ScenePowerUp::onEnter() {
    TabSceneBase::onEnter();
    // listener_ doubles as the mark that wiring is done: a later entry returns here and keeps the
    // page last shown. If a page is absent nothing is wired, which is why reloadPages can use the
    // three pointers unchecked.
    if (listener_ || !levelUp_ || !sell_ || !synthesis_) return;
    wireFrame(levelUp_->getLargeTable(), Page::LevelUp);
    wireFrame(sell_->getLargeTable(), Page::Sell);
    wireFrame(synthesis_->getLargeTable(), Page::Synthesis);
    listener_ = engine::EventListenerCustom::create(CharacterScreenKit::kEventReloadPowerUpTable,
                                                    [this](engine::EventCustom*) { reloadPages(); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                                  this);
    levelUp_->setVisible(true);
    sell_->setVisible(false);
    synthesis_->setVisible(false);
}

void ScenePowerUp::reloadPages() {
    levelUp_->reloadTable(false);
    sell_->reloadTable(false);
    synthesis_->reloadTable(false);
}

void ScenePowerUp::showPage(Page page) {
    if (!levelUp_ || !sell_ || !synthesis_) return;
    switch (page) {
        case Page::LevelUp:
            levelUp_->reloadTable(false);
            break;
        case Page::Sell:
            sell_->reloadTable(false);
            break;
        case Page::Synthesis:
            synthesis_->reloadTable(false);
            break;
    }
    levelUp_->setVisible(page == Page::LevelUp);
    sell_->setVisible(page == Page::Sell);
    synthesis_->setVisible(page == Page::Synthesis);
}

void ScenePowerUp::showLevelUpPage() {
    showPage(Page::LevelUp);
}
void ScenePowerUp::showSellPage() {
    showPage(Page::Sell);
}

void ScenePowerUp::showSynthesisPage(bool explain) {
    showPage(Page::Synthesis);
    if (!explain) return;
    // With the first hint unseen, the second is opened from the first one's callback. With only
    // the first seen, the second opens directly; with both seen, no popup appears.
    if (!seen(SettingsKeys::kSynthesisHint1Seen))
        explainSynthesis();
    else if (!seen(SettingsKeys::kSynthesisHint2Seen))
        explainLimitUp();
}

void ScenePowerUp::explainSynthesis() {
    if (!PartsPopup::createPopup(CommonText::get(kSynthesisHintStringId), [this] {
            // The mark is set in the popup's callback, not at creation, so a hint left unanswered
            // comes up again.
            markSeen(SettingsKeys::kSynthesisHint1Seen);
            if (!seen(SettingsKeys::kSynthesisHint2Seen)) explainLimitUp();
        }))
        GAME_ASSERT_REPORT();
}

void ScenePowerUp::explainLimitUp() {
    if (!PartsPopup::createPopup(CommonText::get(kLimitUpHintStringId),
                                 [] { markSeen(SettingsKeys::kSynthesisHint2Seen); }))
        GAME_ASSERT_REPORT();
}
