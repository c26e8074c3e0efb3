#pragma once

#include <string>
#include <sys/types.h>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace engine
class PartsLargeTable;

// One row of the menu and of the help list ("PartsMenuCell.csb"): a title on a plate.
class PartsMenuCell : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsMenuCell.csb";
    static constexpr float kTableWidth = 640.0f;
    static constexpr float kCellHeight = 135.0f;
    static constexpr int kCellTag = 1;

    static PartsMenuCell* create();
    static PartsMenuCell* createFromLayout();

    void onAssignMemberVariable() override;
    void setTitle(const std::string& text);
    // A disabled row is grey.
    void setEnabled(bool enabled);
    engine::Label* getTitleLabel() const { return lblStage_; }

    // The lists that use these rows: a vertical table filling the frame's content area.
    static engine::TableView* createTable(PartsLargeTable* frame, engine::TableViewDataSource* source,
                                          engine::TableViewDelegate* delegate);
    // The table's cell of row idx, its row made (once) and titled.
    static engine::TableViewCell* cellAt(engine::TableView* table, const std::string& title, bool enabled);
    static PartsMenuCell* rowOf(engine::TableViewCell* cell);

protected:
    PartsMenuCell() = default;

private:
    engine::Node* bg_ = nullptr;
    engine::Label* lblStage_ = nullptr;
};
