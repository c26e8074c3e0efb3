#pragma once

#include <functional>
#include <vector>

#include "Database/IDataTable/Character/IDataTableCharacter.h"
#include "engine/base/Rect.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Node;
class TableView;
}  // namespace engine
class PartsCharacterIcon;

// A table of character icons, four to a 135-high row, over a list of ids: stored characters
// (the box picker, the strengthening pages) or master kinds (the collection). Its owner keeps it
// and decorates the icons.
class CharacterIconGrid : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using Character = IDataTableCharacter::Character;
    static constexpr float kRowHeight = 135.0f;
    static constexpr int kIconTagBase = 0;
    enum class Ids { Stored, Master };

    explicit CharacterIconGrid(Ids ids = Ids::Stored) : idKind_(ids) {}

    // Makes the table (width × the height from bottom to top), filled from the top, under bottom.
    // Its rows come from source (this grid when none), which may hand them on to this grid.
    bool build(engine::Node* bottom, float width, float height, engine::TableViewDataSource* source = nullptr);
    void setIds(std::vector<int> ids) { ids_ = std::move(ids); }
    const std::vector<int>& getIds() const { return ids_; }
    // Stored characters, kept for their owner; their ids are the grid's.
    void setList(std::vector<Character> list);
    const std::vector<Character>& getList() const { return list_; }
    // keepOffset false shows the top rows.
    void reload(bool keepOffset);

    // Called for each icon drawn, after its character is set, with its place in the ids, and
    // when one is tapped.
    std::function<void(PartsCharacterIcon* icon, size_t index)> decorate;
    std::function<void(PartsCharacterIcon* icon)> onTap;

    engine::TableView* getTableView() const { return table_; }
    // The icon showing that id in a row on screen; none when it is not drawn.
    PartsCharacterIcon* findIcon(int id) const;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    int idOf(const PartsCharacterIcon* icon) const;

    Ids idKind_;
    engine::TableView* table_ = nullptr;
    engine::Node* bottom_ = nullptr;
    float width_ = 0.0f;
    float height_ = 0.0f;
    std::vector<int> ids_;
    std::vector<Character> list_;
};
