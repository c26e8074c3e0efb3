#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "Database/IDataTable/Character/IDataTableCharacter.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Label;
class TableView;
}  // namespace engine
class PartsLargeTable;

// The discard list ("PartsTrashSkillSelect.csb"): the player picks the skills to forget when a
// character has more than it may keep. The decision goes to a continuation; closing the list
// decides nothing.
class PartsTrashSkillSelect : public PopupLayer,
                              public CustomClassInterface,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate {
public:
    using Skill = IDataTableCharacter::Skill;
    using Continuation = std::function<void(const std::vector<Skill>& kept)>;

    static constexpr const char* kLayoutFile = "PartsTrashSkillSelect.csb";
    static constexpr int kTitleStringId = 97;
    static constexpr int kClearStringId = 98;
    static constexpr int kDecideStringId = 79;
    static constexpr float kTableWidth = 640.0f;
    static constexpr float kRowHeight = 155.0f;
    static constexpr int kCellTag = 1;
    static constexpr float kTextRoom = 30.0f;

    static PartsTrashSkillSelect* create();
    static PartsTrashSkillSelect* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    // The skills to choose from (placeholders included), the explanation and the continuation.
    void setSkills(const std::vector<Skill>& skills, const std::string& text, Continuation continuation);
    void enabledDecideBtn();
    void reloadTable();
    // Selects or drops a row's skill, as a tap on the row does.
    void toggle(size_t row);
    void clearSelection();
    void decide();

    std::vector<Skill> getWorkingList() const;
    const std::vector<int>& getSelection() const { return selected_; }
    // The m_skill_id of a row, 0 past the end.
    int getSkillAt(size_t row) const { return row < given_.size() ? given_[row].m_skill_id : 0; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return table_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }

protected:
    PartsTrashSkillSelect() = default;

private:
    PartsLargeTable* largePopup_ = nullptr;
    engine::Label* lblText_ = nullptr;
    engine::TableView* table_ = nullptr;
    std::vector<Skill> given_;
    std::vector<int> selected_;
    Continuation continuation_;
    std::string text_;
};
