/*
 * Lets the player mark skills to discard until few enough remain, then returns the kept ones.
 * setSkills stores the full list and the continuation, and onEnter builds the buttons and the
 * table. given_ stays unchanged while selected_ collects the marked skill ids, and what is kept is
 * worked out from the two when needed. Each change goes through reloadTable, which updates both
 * the decide button and the rows. Only decide calls the continuation; closing the popup just
 * removes it.
 */
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"

#include <algorithm>

#include "Common/GameAssert.h"
#include "Common/TableCellContent.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsSkillCell.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelectReader.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/CharacterViewRules.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

PartsTrashSkillSelect* PartsTrashSkillSelect::create() {
    auto* p = new PartsTrashSkillSelect();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsTrashSkillSelect* PartsTrashSkillSelect::createFromLayout() {
    PartsTrashSkillSelectReader::registerReader();
    return dynamic_cast<PartsTrashSkillSelect*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsTrashSkillSelect::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
}

void PartsTrashSkillSelect::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    lblText_ = dynamic_cast<engine::Label*>(getChildByName("_lblText"));
    if (!largePopup_) GAME_ASSERT_REPORT();
}

// Starts afresh with no marks. It may be called before the popup is shown: there is no table yet,
// so only the button is updated, and onEnter loads the rows later.
void PartsTrashSkillSelect::setSkills(const std::vector<Skill>& skills, const std::string& text,
                                      Continuation continuation) {
    given_ = skills;
    selected_.clear();
    continuation_ = std::move(continuation);
    text_ = text;
    if (lblText_) lblText_->setString(text_);
    reloadTable();
}

void PartsTrashSkillSelect::onEnter() {
    PopupLayer::onEnter();
    // An existing table means the popup was set up on an earlier entry.
    if (!largePopup_ || table_) return;
    largePopup_->setTitle(CharacterScreenKit::text(kTitleStringId));
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
    largePopup_->setSecondButton(CharacterScreenKit::text(kClearStringId), [this] { clearSelection(); });
    largePopup_->setThirdButton(CharacterScreenKit::text(kDecideStringId), [this] { decide(); });
    engine::Node* top = largePopup_->getPosTop();
    engine::Node* bottom = largePopup_->getPosBottom();
    if (!top || !bottom) {
        GAME_ASSERT_REPORT();
        return;
    }
    // The explanation stands above the list.
    const float topY =
        lblText_ ? std::min(top->getPositionY(), lblText_->getPositionY() - kTextRoom) : top->getPositionY();
    // The height is what lies between the two edges: a bottom at -400 and a top at 300 give 700.
    table_ = engine::TableView::create(this, engine::Size(kTableWidth, topY - bottom->getPositionY()));
    table_->setDirection(engine::ScrollView::Direction::VERTICAL);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    table_->setDelegate(this);
    // Shifted left by half its width, which centres the table on the bottom node.
    table_->setPosition(-kTableWidth * 0.5f, 0.0f);
    bottom->addChild(table_);
    reloadTable();
}

// Works on a fresh result and leaves given_ alone, so row indexes stay valid while marks change.
std::vector<PartsTrashSkillSelect::Skill> PartsTrashSkillSelect::getWorkingList() const {
    return CharacterViewRules::withoutSelected(given_, selected_);
}

// Uses the same limit as decide; the two must agree, or the button would be lit without effect.
void PartsTrashSkillSelect::enabledDecideBtn() {
    if (largePopup_)
        largePopup_->setThirdButtonEnabled(getWorkingList().size() <=
                                           CharacterViewRules::kDiscardDecideLimit);
}

void PartsTrashSkillSelect::reloadTable() {
    enabledDecideBtn();
    if (table_) table_->reloadData();
}

// Marks or unmarks the skill in a row. Marks are skill ids and not row numbers, so rows with the
// same id change together. A row beyond the list is ignored.
void PartsTrashSkillSelect::toggle(size_t row) {
    if (row >= given_.size()) return;
    const int skillId = given_[row].m_skill_id;
    const int fixedSkill = static_cast<int>(MDataTableCommonManager::getInstance()->getCommonParam(
        MDataTableCommonManager::kParamSpecialSkillId));
    // The special skill cannot be marked, so it is always among the kept ones.
    if (skillId == fixedSkill) return;
    auto it = std::find(selected_.begin(), selected_.end(), skillId);
    if (it == selected_.end())
        selected_.push_back(skillId);
    else
        selected_.erase(it);
    reloadTable();
}

void PartsTrashSkillSelect::clearSelection() {
    selected_.clear();
    reloadTable();
}

// Checks the limit itself, whatever state the button is in. The count is taken before
// withoutPlaceholders filters the list.
void PartsTrashSkillSelect::decide() {
    if (getWorkingList().size() > CharacterViewRules::kDiscardDecideLimit) return;
    const std::vector<Skill> kept = CharacterViewRules::withoutPlaceholders(getWorkingList());
    // Moved into a local before the dialog is removed, because the removal may destroy this
    // object. After it, only locals are used. Clearing the member also means a second call has
    // nothing to run.
    Continuation continuation = std::move(continuation_);
    continuation_ = nullptr;
    removeDialog(nullptr);
    if (continuation) continuation(kept);
}

engine::Size PartsTrashSkillSelect::cellSizeForTable(engine::TableView*) {
    return engine::Size(kTableWidth, kRowHeight);
}

// Rows may arrive in a recycled cell, so the data and the tint are written each time. Passing
// false to changeTrash matters as much as true, as it clears the grey left by another row. An
// index outside the list returns the cell without new data.
engine::TableViewCell* PartsTrashSkillSelect::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = TableCellContent::reusableCell(table);
    auto* skill = TableCellContent::widgetOf<PartsSkillCell>(
        cell, kCellTag, engine::Vec2(kTableWidth * 0.5f, kRowHeight * 0.5f));
    if (!skill || idx < 0 || static_cast<size_t>(idx) >= given_.size()) return cell;
    const Skill& entry = given_[static_cast<size_t>(idx)];
    skill->setData(entry.m_skill_id, entry.level);
    skill->changeTrash(std::find(selected_.begin(), selected_.end(), entry.m_skill_id) != selected_.end());
    return cell;
}

// Counts all given skills and not just the kept ones, so a marked row stays visible and can be
// unmarked.
ssize_t PartsTrashSkillSelect::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(given_.size());
}

void PartsTrashSkillSelect::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // A cell with a negative index stands for no row; testing it first keeps the cast to size_t
    // from giving a huge number.
    if (cell && cell->getIdx() >= 0) toggle(static_cast<size_t>(cell->getIdx()));
}
