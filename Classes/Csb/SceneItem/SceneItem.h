#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "Database/MData/MDataItem.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Label;
class TableView;
}  // namespace engine
class PartsItemCell;
class PartsItemIcon;
class PartsLargeTable;

// The item list ("SceneItem.csb"): every master item in a grid of five a row, owned ones with
// their counts and the others as silhouettes; the detail panel shows the touched item.
class SceneItem : public PopupLayer,
                  public CustomClassInterface,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    static constexpr const char* kLayoutFile = "SceneItem.csb";
    static constexpr int kTitleStringId = 3;
    static constexpr int kOwnedStringId = 67;
    static constexpr int kColumns = 5;
    static constexpr float kTableWidth = 640.0f;
    static constexpr float kRowHeight = 110.0f;
    static constexpr float kScreenWidth = 852.0f;
    static constexpr float kLabelGap = 12.0f;

    static SceneItem* create();
    static SceneItem* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    // Rebuilds the sorted items and reloads.
    void reloadTable();
    // Reloads only, keeping the scroll position when keepOffset.
    void reloadTable(bool keepOffset);
    void initLabel();
    void initLargeTable(const std::string& title);
    void initTableView();
    void initItemCell();
    // Rows for that many items, five a row.
    static int rowsFor(int itemCount);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return table_; }
    PartsItemCell* getItemCell() const { return itemCell_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }
    // The icon shown for the item, when its row is built.
    PartsItemIcon* findIcon(int itemId) const;
    const std::vector<MData::Item>& getItems() const { return items_; }

protected:
    SceneItem() = default;

private:
    void onIconTouched(PartsItemIcon* icon);

    PartsLargeTable* largePopup_ = nullptr;
    engine::Node* posT_ = nullptr;
    PartsItemCell* itemCell_ = nullptr;
    engine::Label* lblSyojisu_ = nullptr;
    engine::Label* lblPossetion_ = nullptr;
    engine::Label* lblMax_ = nullptr;
    engine::TableView* table_ = nullptr;
    float tableHeight_ = 0.0f;
    std::vector<MData::Item> items_;
    int rows_ = 0;
};
