#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

// A scroll view that stacks its cells in one direction: top to bottom (vertical) or left to
// right (horizontal), each cell centred across the direction.
class ScrollViewEx : public engine::ScrollView {
public:
    enum ScrollType { VERTICAL = 1, HORIZONTAL = 2 };

    static ScrollViewEx* create();
    static ScrollViewEx* create(ScrollType type);
    static ScrollViewEx* create(ScrollType type, const engine::Size& viewSize);
    using ScrollView::init;
    bool init(ScrollType type);

    // Appends a cell that takes `size`; the container grows along the direction.
    void addChildEx(engine::Node* node, const engine::Size& size);
    // Places every cell and shows the start (top or left).
    void updateScrollView();
    void clear();
    // Scrolls so that the cell whose node has `tag` stands in the middle of a view of `viewSize`
    // (as far as the ends allow).
    void setCenterObjectByTag(int tag, const engine::Size& viewSize);

    engine::Node* getContainer() const { return container_; }
    ScrollType getScrollType() const { return type_; }
    size_t getCellCount() const { return cells_.size(); }

protected:
    ScrollViewEx() = default;

private:
    struct Cell {
        engine::Node* node;  // a child of the container
        engine::Size size;
    };
    ScrollType type_ = VERTICAL;
    engine::Node* container_ = nullptr;  // created on the first cell
    std::vector<Cell> cells_;
};
