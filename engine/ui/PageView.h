#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

// Pages of the view's size side by side. A drag of more than kTurnShare of the width turns one
// page; a shorter one springs back.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float kTurnShare = 0.15f;
    static constexpr float kScrollSeconds = 0.3f;

    static PageView* create();
    bool init() override;

    void addPage(Node* page);
    void insertPage(Node* page, int idx);
    void removePageAtIndex(ssize_t idx);
    void removeAllPages();
    const std::vector<Node*>& getPages() const { return pages_; }
    Node* getItem(ssize_t idx) const;

    ssize_t getCurrentPageIndex() const { return current_; }
    // At once, without the turning event.
    void setCurrentPageIndex(ssize_t idx);
    // Animated; fires the turning event when the page changes.
    void scrollToPage(ssize_t idx);
    void addPageEventListener(PageCallback callback) { pageCallback_ = std::move(callback); }
    // The share of the width a drag must cover to turn a page.
    void setTurnShare(float share) { turnShare_ = share; }
    float getTurnShare() const { return turnShare_; }

    void setContentSize(const Size& size) override;

protected:
    PageView() = default;
    void onDragEnded(Touch* touch) override;

private:
    void layoutPages();
    ssize_t clampIndex(ssize_t idx) const;

    std::vector<Node*> pages_;  // children of the inner container, which keeps them alive
    ssize_t current_ = 0;
    float turnShare_ = kTurnShare;
    PageCallback pageCallback_;
};

}  // namespace engine
