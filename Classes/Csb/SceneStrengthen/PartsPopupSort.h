/*
 * Offers the sort orders as rows of a table for which the popup is both data source and delegate.
 * The layout step must run before the scene is entered, as it finds the close button and builds
 * the table. An opener sets its callback before a row is tapped, because the first choice ends the
 * popup.
 */
#pragma once

#include <functional>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Button;
class TableView;
}  // namespace engine

// The sort popup ("PartsPopupSort.csb"): the ten orderings; choosing one stores it for every
// character list and lets the opener re-sort.
class PartsPopupSort : public PopupLayer,
                       public CustomClassInterface,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
public:
    static constexpr const char* kLayoutFile = "PartsPopupSort.csb";
    static constexpr int kZOrder = 10002;
    static constexpr int kTitleStringId = 134;
    static constexpr int kCloseStringId = 5;
    static constexpr float kRowHeight = 70.0f;
    static constexpr int kCellTag = 1;

    static PartsPopupSort* create();
    static PartsPopupSort* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    // The callback runs after the new key is stored and before the popup closes; it may be left
    // empty.
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    // Stores entry's text as the sort key, runs the callback and closes.
    void choose(size_t entry);

    // Null until the members are assigned, and still null when a layout node was missing.
    engine::TableView* getTableView() const { return table_; }
    const std::vector<int>& getEntries() const { return entries_; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

protected:
    PartsPopupSort() = default;

private:
    std::function<void()> callback_;
    // Common string ids; a row's index is its position here.
    std::vector<int> entries_;
    engine::Button* button_ = nullptr;
    engine::TableView* table_ = nullptr;
    float tableWidth_ = 0.0f;
    // Set by the first accepted choice and not reset, so one popup delivers one choice.
    bool chosen_ = false;
};
