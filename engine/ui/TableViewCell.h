#pragma once

#include <sys/types.h>

#include "engine/base/Node.h"

namespace engine {

// One row of a TableView; recycled cells are handed back through TableView::dequeueCell.
class TableViewCell : public Node {
public:
    static constexpr ssize_t kInvalidIndex = -1;

    static TableViewCell* create();
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    // Forget the row it showed (when recycled).
    void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    ssize_t idx_ = kInvalidIndex;
};

}  // namespace engine
