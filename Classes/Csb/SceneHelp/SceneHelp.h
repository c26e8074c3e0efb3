/*
 * Declares the help list, which is popup, data source and touch delegate of its table in one.
 * topics_ backs the table: rows are looked up there by index. table_ stays null until the first
 * onEnter that finds the large popup, and then marks the list as built.
 */
#pragma once

#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "Database/MData/MDataHelp.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class TableView;
}
class PartsLargeTable;

// The help topics ("SceneHelp.csb"), one row per m_help row; a row opens its page.
class SceneHelp : public PopupLayer,
                  public CustomClassInterface,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static constexpr const char* kLayoutFile = "SceneHelp.csb";
    static constexpr int kTitleStringId = 109;

    static SceneHelp* create();
    // Null when the layout's root is not a SceneHelp; not yet shown.
    static SceneHelp* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    // Returns a copy, so the rows in topics_ do not depend on the manager's list.
    std::vector<MData::Help> getDataList() const;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return table_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }

protected:
    SceneHelp() = default;

private:
    PartsLargeTable* largePopup_ = nullptr;
    engine::TableView* table_ = nullptr;
    std::vector<MData::Help> topics_;
};
