#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/PopupLayer.h"
#include "engine/base/Vec2.h"

class DebugTextTable;

// The developer screens' choice popup: a scrolling list of texts over a dark panel; a touched
// row closes it and is handed to the callback with the list's scroll position, so that the
// next list can open where this one was left.
class DebugListPopup : public PopupLayer {
public:
    static constexpr float kWidth = 600.0f;
    static constexpr float kHeight = 800.0f;
    static constexpr float kRowHeight = 80.0f;

    using Choice = std::function<void(size_t row, const engine::Vec2& offset)>;
    // Shown at once; `offset` (when set) is a scroll position an earlier list returned.
    static DebugListPopup* open(std::vector<std::string> rows, const engine::Vec2* offset, Choice choice);

    DebugTextTable* getTable() const { return table_; }

protected:
    DebugListPopup() = default;

private:
    DebugTextTable* table_ = nullptr;
    Choice choice_;
    bool chosen_ = false;
};
