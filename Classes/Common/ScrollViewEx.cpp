/*
 * Lays out cells of given sizes inside one container node. addChildEx records each cell and grows
 * the container, but positions are set in updateScrollView, which has to be called after the last
 * cell is added. The cell list holds plain node pointers, so a cell should leave through clear and
 * not be removed on its own.
 */
#include "Common/ScrollViewEx.h"

ScrollViewEx* ScrollViewEx::create() {
    return create(VERTICAL);
}

ScrollViewEx* ScrollViewEx::create(ScrollType type) {
    auto* s = new ScrollViewEx();
    if (!s->init(type)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

ScrollViewEx* ScrollViewEx::create(ScrollType type, const engine::Size& viewSize) {
    ScrollViewEx* s = create(type);
    if (s) s->setContentSize(viewSize);
    return s;
}

bool ScrollViewEx::init(ScrollType type) {
    if (!ScrollView::init()) return false;
    type_ = type;
    setDirection(type == HORIZONTAL ? Direction::HORIZONTAL : Direction::VERTICAL);
    return true;
}

void ScrollViewEx::addChildEx(engine::Node* node, const engine::Size& size) {
    if (!node) return;
    if (!container_) {
        container_ = engine::Node::create();
        addChild(container_);
    }
    // Positions below are worked out for the cell's bottom left corner.
    node->setAnchorPoint(engine::Vec2::zero());
    cells_.push_back({node, size});
    const engine::Size grown = container_->getContentSize();
    container_->setContentSize(type_ == VERTICAL ? engine::Size(grown.width, grown.height + size.height)
                                                 : engine::Size(grown.width + size.width, grown.height));
    container_->addChild(node, node->getLocalZOrder(), node->getTag());
}

void ScrollViewEx::updateScrollView() {
    if (!container_ || cells_.empty()) return;
    const engine::Size view = getContentSize();
    const engine::Size content = container_->getContentSize();
    float sum = 0.0f;
    for (const Cell& cell : cells_) {
        if (type_ == VERTICAL) {
            sum += cell.size.height;
            // y runs upwards, so the sum includes this cell's height first. Cells of height 100
            // and 50 make a content of 150 and stand at y 50 and y 0.
            cell.node->setPosition((view.width - cell.size.width) / 2.0f, content.height - sum);
        } else {
            cell.node->setPosition(sum, (view.height - cell.size.height) / 2.0f);
            sum += cell.size.width;
        }
    }
    // Must precede the height read below, which can be larger than the content: an inner height of
    // 300 with a content of 150 puts the container at y 150.
    setInnerContainerSize(content);
    // A container shorter than the view stands at the view's top.
    const float innerHeight = getInnerContainerSize().height;
    container_->setPosition(0.0f, type_ == VERTICAL ? innerHeight - content.height : 0.0f);
    if (type_ == VERTICAL)
        jumpToTop();
    else
        jumpToLeft();
}

void ScrollViewEx::clear() {
    for (const Cell& cell : cells_) cell.node->removeFromParent();
    cells_.clear();
    // The empty container is kept for reuse, and its size must return to zero because addChildEx
    // adds to it.
    if (container_) container_->setContentSize(engine::Size::zero());
}

void ScrollViewEx::setCenterObjectByTag(int tag, const engine::Size& viewSize) {
    float before = 0.0f;
    for (const Cell& cell : cells_) {
        if (cell.node->getTag() == tag) {
            // With a view 300 wide, a cell 100 wide and 200 of cells before it, x is 150 - 50 -
            // 200 = -100, which brings the cell's centre from 250 to 150.
            setInnerContainerPosition(
                engine::Vec2(viewSize.width / 2.0f - cell.size.width / 2.0f - before, 0.0f));
            return;
        }
        before += cell.size.width;
    }
}
