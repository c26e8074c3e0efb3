/*
 * Turns a horizontal scroll view into a row of pages, each as large as the view, with page i at i
 * times the width. Adding, removing or resizing goes through layoutPages, which places the pages
 * again and returns to the current one. A finished drag arrives from ScrollView in onDragEnded and
 * ends in scrollToPage, which animates to a page and reports a change.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

#include "engine/base/Touch.h"

namespace engine {

PageView* PageView::create() {
    auto* p = new PageView();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    return true;
}

ssize_t PageView::clampIndex(ssize_t idx) const {
    if (pages_.empty()) return 0;
    return std::clamp<ssize_t>(idx, 0, static_cast<ssize_t>(pages_.size()) - 1);
}

void PageView::layoutPages() {
    const Size& view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Node* page = pages_[i];
        page->setAnchorPoint(Vec2::zero());
        page->setContentSize(view);
        page->setPosition(view.width * static_cast<float>(i), 0.0f);
    }
    setInnerContainerSize(Size(view.width * static_cast<float>(pages_.size()), view.height));
    // Removing pages can leave current_ past the end. It is an index, not a page: after an insert
    // before it, the view shows whatever page now has that number.
    current_ = clampIndex(current_);
    setInnerContainerPosition(Vec2(-view.width * static_cast<float>(current_), 0.0f));
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::addPage(Node* page) {
    insertPage(page, static_cast<int>(pages_.size()));
}

void PageView::insertPage(Node* page, int idx) {
    if (!page || page->getParent()) return;
    // An index out of range goes to the nearest end: -3 to the front, 99 to the back.
    const size_t at = std::min(static_cast<size_t>(std::max(idx, 0)), pages_.size());
    addChild(page);
    pages_.insert(pages_.begin() + static_cast<long>(at), page);
    layoutPages();
}

void PageView::removePageAtIndex(ssize_t idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= pages_.size()) return;
    Node* page = pages_[static_cast<size_t>(idx)];
    pages_.erase(pages_.begin() + idx);
    removeChild(page);
    layoutPages();
}

void PageView::removeAllPages() {
    for (Node* page : std::vector<Node*>(pages_)) removeChild(page);
    pages_.clear();
    current_ = 0;
    layoutPages();
}

Node* PageView::getItem(ssize_t idx) const {
    if (idx < 0 || static_cast<size_t>(idx) >= pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(idx)];
}

void PageView::setCurrentPageIndex(ssize_t idx) {
    current_ = clampIndex(idx);
    setInnerContainerPosition(Vec2(-getContentSize().width * static_cast<float>(current_), 0.0f));
}

void PageView::scrollToPage(ssize_t idx) {
    const ssize_t target = clampIndex(idx);
    const bool changed = target != current_;
    current_ = target;
    scrollToPosition(Vec2(-getContentSize().width * static_cast<float>(current_), 0.0f), kScrollSeconds,
                     true);
    // Fires as the animation starts, with current_ already the new page. The retain keeps the view
    // alive if the callback drops it.
    if (changed && pageCallback_) {
        retain();
        pageCallback_(this, EventType::TURNING);
        release();
    }
}

void PageView::onDragEnded(Touch* touch) {
    // With a width of 400 and a share of 0.15 the limit is about 60: 80 to the left shows the next
    // page, 40 springs back. On the last page clampIndex holds the index, so the view springs back
    // too.
    const float dx = touch->getLocation().x - touch->getStartLocation().x;
    const float limit = getContentSize().width * turnShare_;
    if (dx < -limit)
        scrollToPage(current_ + 1);
    else if (dx > limit)
        scrollToPage(current_ - 1);
    else
        scrollToPage(current_);
}

}  // namespace engine
