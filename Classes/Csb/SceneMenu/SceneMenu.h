/*
 * Declares a scene that is both the data source and the delegate of its own table. The table asks
 * it for the row count, cell sizes and cells, and reports touches back to it. All rows come from
 * entries_, which reloadTable rebuilds together with the table so that the two stay in step.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/TabSceneBase.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class TableView;
}
class PartsLargeTable;

// The Menu tab ("SceneMenu.csb"): the collection, the help, the item list and the sound
// settings, one row each.
class SceneMenu : public TabSceneBase,
                  public CustomClassInterface,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static constexpr const char* kLayoutFile = "SceneMenu.csb";
    static constexpr int kTitleStringId = 75;
    static constexpr int kCollectionStringId = 50;
    static constexpr int kHelpStringId = 109;
    static constexpr int kItemsStringId = 3;
    static constexpr int kSoundStringId = 169;

    // A default-made value has a blank title and no action, which is what a row index out of range
    // falls back to.
    struct MenuData {
        std::string title;
        // Empty while the entry's screen is not part of the game.
        std::function<void()> action;
    };

    static SceneMenu* create();
    static SceneMenu* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    // Builds a new list on each call; its order is the order of the rows on screen.
    std::vector<MenuData> getDataList() const;
    void initLargeTable(const std::string& title);
    void initTableView();
    void reloadTable();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return table_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }
    const std::vector<MenuData>& getEntries() const { return entries_; }

protected:
    SceneMenu() = default;

private:
    // Found among the layout's children and not retained here; null when the layout lacks it.
    PartsLargeTable* largePopup_ = nullptr;
    // Null until the table is first built; once set, it keeps onEnter from building another.
    engine::TableView* table_ = nullptr;
    std::vector<MenuData> entries_;
};
