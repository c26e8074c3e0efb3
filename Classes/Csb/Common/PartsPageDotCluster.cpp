/*
 * Grows, shrinks, places and lights a row of dots. setNumberOfPage makes the dots, hands them the
 * picture files and lays them out; the paging calls then only switch pictures. The current page is
 * not stored, so callers pass it in each time.
 */
#include "Csb/Common/PartsPageDotCluster.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PageDotLayout.h"
#include "Csb/Common/PartsPageDot.h"
#include "Csb/Common/PartsPageDotReader.h"

PartsPageDotCluster* PartsPageDotCluster::create() {
    auto* c = new PartsPageDotCluster();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

void PartsPageDotCluster::onRegisterCustomClass() {
    PartsPageDotReader::registerReader();
}

void PartsPageDotCluster::setNumberOfPage(int n) {
    if (n < 0 || static_cast<size_t>(n) == dots_.size()) return;
    while (dots_.size() < static_cast<size_t>(n)) {
        PartsPageDot* dot = PartsPageDot::createFromLayout();
        if (!dot) {
            GAME_ASSERT_REPORT();
            // The dots made so far stay and are still laid out, so the count can end up below n.
            break;
        }
        dot->offFile = offFile;
        dot->onFile = onFile;
        addChild(dot);
        dots_.push_back(dot);
    }
    while (dots_.size() > static_cast<size_t>(n)) {
        // The row's child list owns the dots and dots_ holds plain pointers, so the entry is
        // dropped right after the removal.
        dots_.back()->removeFromParent();
        dots_.pop_back();
    }
    setDotPosition();
}

void PartsPageDotCluster::setDotPosition() {
    if (dots_.empty()) return;
    const int n = static_cast<int>(dots_.size());
    const std::vector<float> xs = PageDotLayout::positions(n, spacing, PageDotLayout::kAlignCentre, 0.0f);
    for (size_t i = 0; i < dots_.size(); ++i) {
        const float width = dots_[i]->getContentSize().width;
        // Positions are computed centred; the shift for the chosen alignment is added per dot,
        // from its own width.
        dots_[i]->setPosition(xs[i] + PageDotLayout::alignmentShift(n, spacing, alignment, width), 0.0f);
    }
}

void PartsPageDotCluster::setPage(int p) {
    // A p outside the row turns every dot off.
    for (size_t i = 0; i < dots_.size(); ++i) dots_[i]->setPageDot(static_cast<int>(i) == p);
}

void PartsPageDotCluster::setPageFill(int p) {
    for (size_t i = 0; i < dots_.size(); ++i) dots_[i]->setPageDot(static_cast<int>(i) <= p);
}

void PartsPageDotCluster::nextPage(int current) {
    setPage(PageDotLayout::nextPage(current, static_cast<int>(dots_.size())));
}

void PartsPageDotCluster::prevPage(int current) {
    setPage(PageDotLayout::prevPage(current, static_cast<int>(dots_.size())));
}
