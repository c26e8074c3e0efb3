/*
 * Declares a popup layer that serves as data source and delegate of its own table, so the table's
 * callbacks read the scene's members directly. The tab number and the rows loaded for it are the
 * shared state: selectTab writes both, and the table callbacks only read the rows. Callers can
 * drive it through the same public methods that the buttons use.
 */
#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "Work/QuestSelectRules.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Button;
class Label;
class TableView;
}  // namespace engine
class PartsLargeTable;

// The quest select over the hub ("SceneQuest.csb"): the main and special quests in two tabs;
// choosing an unlocked quest stores it and restarts the quest battle on it.
class SceneQuest : public PopupLayer,
                   public CustomClassInterface,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
public:
    using QuestData = QuestSelectRules::QuestData;

    static constexpr const char* kLayoutFile = "SceneQuest.csb";
    // Tab numbers belong to this screen alone; getDataList translates them into the kinds of
    // QuestSelectRules.
    static constexpr int kTabNormal = 0;
    static constexpr int kTabSpecial = 1;
    static constexpr int kTitleStringId = 64;
    // The text ids run against the tab numbers, 113 for tab 0 and 112 for tab 1, so they are
    // chosen by a test and not by adding the tab to a base.
    static constexpr int kNormalStringId = 113;
    static constexpr int kSpecialStringId = 112;
    static constexpr int kLockedStringId = 168;
    static constexpr int kConfirmStringId = 63;
    static constexpr int kCancelStringId = 24;
    static constexpr float kTableWidth = 640.0f;
    static constexpr float kCellHeight = 135.0f;
    // Tag under which the quest widget is kept inside a table cell.
    static constexpr int kCellTag = 1;
    // The popups are cleared one frame after the battle restarts, under this key.
    static constexpr const char* kClearPopupsKey = "questSelectClear";
    static constexpr const char* kConfirmPopupName = "questConfirm";

    static SceneQuest* create();
    static SceneQuest* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    static bool checkQuestConditionIsLocked(const std::vector<MData::QuestCondition>& conditions);
    // Builds a fresh list for the current tab and leaves rows_ alone; reloadTable is the method
    // that stores it.
    std::vector<QuestData> getDataList() const;
    void reloadTable();
    std::string makeTitle() const;
    void initLargeTable(const std::string& title);
    void initTableView();
    void selectTab(int tab);
    // Stores the quest and restarts the quest battle on it (the confirmation's answer).
    static void startQuest(int questId);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    int getTab() const { return tab_; }
    // The elements are replaced by each reloadTable, so references to single rows must not be kept
    // across one.
    const std::vector<QuestData>& getRows() const { return rows_; }
    engine::TableView* getTableView() const { return table_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }
    engine::Button* getNormalButton() const { return btnNormal_; }
    engine::Button* getSpecialButton() const { return btnSpecial_; }

protected:
    SceneQuest() = default;

private:
    PartsLargeTable* largePopup_ = nullptr;
    engine::Node* posTop_ = nullptr;
    engine::Button* btnNormal_ = nullptr;
    engine::Button* btnSpecial_ = nullptr;
    // Null until the first entry has made the table.
    engine::TableView* table_ = nullptr;
    int tab_ = kTabNormal;
    // Snapshot behind the table: a cell's index is an index into this list.
    std::vector<QuestData> rows_;
};
