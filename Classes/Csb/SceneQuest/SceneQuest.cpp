/*
 * Shows the quests of one tab in a table and starts a battle on the one confirmed. Selecting a tab
 * changes tab_, retitles the frame and refills rows_, which is the one source for the row count,
 * the drawn cells and the handling of taps. The layout members have to be assigned before the node
 * enters; the first entry then makes the table, and only after that does the first tab selection
 * load the rows. A tap on an unlocked quest passes through a confirmation to startQuest, which
 * hands the id to the battle manager and changes the scene.
 */
#include "Csb/SceneQuest/SceneQuest.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/PopupManager.h"
#include "Common/TableCellContent.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneQuest/PartsQuestCell.h"
#include "Csb/SceneQuest/SceneQuestReader.h"
#include "SceneManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {
const engine::Color3B kSelectedTint(255, 255, 255);
const engine::Color3B kOtherTint(166, 166, 166);
}  // namespace

SceneQuest* SceneQuest::create() {
    auto* s = new SceneQuest();
    if (!s->init()) {
        // A failed object is released here and never reaches autorelease, so its one reference is
        // not given up twice.
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneQuest* SceneQuest::createFromLayout() {
    // The loader builds the custom root through this reader, so registration has to come before
    // createNode. The cast gives null when the root is of another type.
    SceneQuestReader::registerReader();
    return dynamic_cast<SceneQuest*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneQuest::onRegisterCustomClass() { PartsLargeTableReader::registerReader(); }

void SceneQuest::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    posTop_ = getChildByName("_posTop");
    btnNormal_ = dynamic_cast<engine::Button*>(getChildByName("_btnNormal"));
    btnSpecial_ = dynamic_cast<engine::Button*>(getChildByName("_btnSpecial"));
    // A missing or wrongly typed child is reported but stops nothing here; the member stays null,
    // which is why the later methods test these pointers.
    if (!largePopup_ || !posTop_ || !btnNormal_ || !btnSpecial_) GAME_ASSERT_REPORT();
}

void SceneQuest::onEnter() {
    PopupLayer::onEnter();
    // Entering again (the hub re-attached) keeps the tab and the table that are there.
    if (table_) return;
    // tab_ still has its initial value at this point, so the title names the normal tab and the
    // second button can start with the special tab's caption.
    initLargeTable(makeTitle());
    const std::pair<engine::Button*, int> tabs[] = {{btnNormal_, kTabNormal}, {btnSpecial_, kTabSpecial}};
    for (const auto& [button, tab] : tabs) {
        if (!button) continue;
        const char* labelName = tab == kTabNormal ? "_lblNormal" : "_lblSpecial";
        if (auto* label = dynamic_cast<engine::Label*>(button->getChildByName(labelName)))
            label->setString(CommonText::get(tab == kTabNormal ? kNormalStringId : kSpecialStringId));
        button->setPressedActionEnabled(true);
        // The tab is copied into the closure under its own name, because C++17 does not let a
        // lambda capture a structured binding directly.
        button->addTouchEventListener([this, tab = tab](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) selectTab(tab);
        });
    }
    // The table has to exist before selectTab, which fills rows_ and then makes the table read
    // them.
    initTableView();
    selectTab(kTabNormal);
}

// Judges against the holdings of this moment, whereas a row's locked flag stays as it was when the
// list was built.
bool SceneQuest::checkQuestConditionIsLocked(const std::vector<MData::QuestCondition>& conditions) {
    return QuestSelectRules::isLocked(conditions, QuestSelectRules::currentHoldings());
}

std::vector<SceneQuest::QuestData> SceneQuest::getDataList() const {
    return QuestSelectRules::getDataList(tab_ == kTabNormal ? QuestSelectRules::kKindNormal
                                                            : QuestSelectRules::kKindSpecial);
}

void SceneQuest::reloadTable() {
    // The rows are replaced before the table asks for them; in the other order it would draw the
    // old tab's count and cells.
    rows_ = getDataList();
    if (table_) table_->reloadData();
}

std::string SceneQuest::makeTitle() const {
    const int tabName = tab_ == kTabNormal ? kNormalStringId : kSpecialStringId;
    return CommonText::get(kTitleStringId) + " (" + CommonText::get(tabName) + ")";
}

void SceneQuest::initLargeTable(const std::string& title) {
    if (!largePopup_) return;
    largePopup_->setTitle(title);
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
    // The frame's own button switches to the other tab.
    largePopup_->setSecondButton(CommonText::get(kSpecialStringId),
                                 [this] { selectTab(tab_ == kTabNormal ? kTabSpecial : kTabNormal); });
}

void SceneQuest::initTableView() {
    if (!largePopup_ || !posTop_) {
        GAME_ASSERT_REPORT();
        return;
    }
    // "_posTop" stands in this layout beside the frame.
    table_ = largePopup_->addContentTable(this, this, kTableWidth, largePopup_->heightBelow(posTop_));
}

void SceneQuest::selectTab(int tab) {
    tab_ = tab;
    if (largePopup_) {
        largePopup_->setTitle(makeTitle());
        // The button offers the tab that is not shown, so its caption is the opposite of the
        // title's.
        largePopup_->setSecondButtonTitle(CommonText::get(tab == kTabNormal ? kSpecialStringId : kNormalStringId));
    }
    for (engine::Button* button : {btnNormal_, btnSpecial_}) {
        if (!button) continue;
        // Both sides ask for the normal tab, so they agree for exactly one button. With tab 1,
        // btnNormal_ gives true == false and is not selected, while btnSpecial_ gives false ==
        // false and is.
        const bool selected = (button == btnNormal_) == (tab == kTabNormal);
        button->setColor(selected ? kSelectedTint : kOtherTint);
        // Disabling the selected button keeps a tap on the open tab from reloading the list.
        button->setEnabled(!selected);
    }
    reloadTable();
}

engine::Size SceneQuest::cellSizeForTable(engine::TableView* table) {
    return engine::Size(table ? table->getViewSize().width : kTableWidth, kCellHeight);
}

engine::TableViewCell* SceneQuest::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = TableCellContent::reusableCell(table);
    // The position is the middle of a default cell: 640 × 0.5 = 320 across and 135 × 0.5 = 67.5
    // up.
    auto* parts = TableCellContent::widgetOf<PartsQuestCell>(
        cell, kCellTag, engine::Vec2(kTableWidth * 0.5f, kCellHeight * 0.5f));
    if (!parts || idx < 0 || static_cast<size_t>(idx) >= rows_.size()) return cell;
    const QuestData& row = rows_[static_cast<size_t>(idx)];
    parts->setStage(row.name, row.percent, row.backgroundNumber);
    parts->setClear(row.cleared);
    parts->setQuestCondition(row.conditions, row.locked);
    return cell;
}

ssize_t SceneQuest::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(rows_.size()); }

void SceneQuest::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // No cell counts as index -1, so the range test below refuses it together with an index past
    // the end.
    const ssize_t idx = cell ? cell->getIdx() : -1;
    if (idx < 0 || static_cast<size_t>(idx) >= rows_.size()) return;
    const QuestData& row = rows_[static_cast<size_t>(idx)];
    if (row.locked) {
        if (!PartsPopup::createPopup(CommonText::get(kLockedStringId), nullptr)) GAME_ASSERT_REPORT();
        return;
    }
    // The id is copied out because a reload replaces rows_ while the popup may still be open; a
    // captured reference to the row would dangle.
    const int questId = row.questId;
    PartsPopup* confirm = PartsPopup::createPopup(TextFormat::format(CommonText::get(kConfirmStringId), row.name),
                                                  [questId] { startQuest(questId); }, kConfirmPopupName);
    if (!confirm) {
        GAME_ASSERT_REPORT();
        return;
    }
    confirm->setNegativeButton(CommonText::get(kCancelStringId), nullptr, true);
    confirm->show();
}

// Being static, it needs no living SceneQuest, and the confirmation's closure holds nothing but
// the id.
void SceneQuest::startQuest(int questId) {
    BattleManager* battles = BattleManager::getInstance();
    battles->setIsAnimation(true);
    // The old battle stops updating before the quest id changes under it. With no battle scene the
    // cast gives null and the step is skipped.
    if (auto* battle = dynamic_cast<SceneBattle*>(battles->sceneBattle)) battle->unscheduleUpdate();
    // Unstored, the next launch goes back to the old quest; this run fights the chosen one.
    if (!battles->setQuestId(questId)) GAME_ASSERT_REPORT();
    // The id has to be set by now, so that the battle scene being changed to finds the chosen
    // quest.
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
    // The old hub took its popups along; those left on the stack go in the next frame.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->scheduleOnce([](float) { PopupManager::getInstance()->clear(); }, 0.0f, kClearPopupsKey);
}
