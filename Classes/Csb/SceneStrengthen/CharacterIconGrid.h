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

// A table of character icons, four to a 135-high row, over a list of characters: the grid of
// the box picker and of the strengthening pages. Its owner keeps it and decorates the icons.
class CharacterIconGrid : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using Character = IDataTableCharacter::Character;
    static constexpr float kRowHeight = 135.0f;
    static constexpr int kIconTagBase = 0;

    // Makes the table (width × the height from bottom to top), filled from the top, under bottom.
    bool build(engine::Node* bottom, float width, float height);
    void setList(std::vector<Character> list) { list_ = std::move(list); }
    const std::vector<Character>& getList() const { return list_; }
    // keepOffset false shows the top rows.
    void reload(bool keepOffset);

    // Called for each icon drawn, after its character is set, and when one is tapped.
    std::function<void(PartsCharacterIcon* icon, const Character& character)> decorate;
    std::function<void(PartsCharacterIcon* icon)> onTap;

    engine::TableView* getTableView() const { return table_; }
    // The icon showing that character in a row on screen; none when it is not drawn.
    PartsCharacterIcon* findIcon(int iCharacterId) const;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    engine::TableView* table_ = nullptr;
    engine::Node* bottom_ = nullptr;
    float width_ = 0.0f;
    float height_ = 0.0f;
    std::vector<Character> list_;
};
