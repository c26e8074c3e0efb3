#pragma once

#include <deque>
#include <string>

class PopupLayer;

// The stack of open popups; the back of the queue is the top. Each popup is retained while
// it is on the stack.
class PopupManager {
public:
    static PopupManager* getInstance();

    void pushPopup(PopupLayer* popup);
    // Releases and drops the top entry, whichever popup asked.
    void popPopup();
    // Releases and drops the entry of this popup wherever it stands; false when it is not on the stack.
    bool removePopup(PopupLayer* popup);
    // Closes the top popup with its animation; the stack must not be empty.
    void removeTopDialog();
    // Removes every popup from its parent at once (no animation) and empties the stack.
    void clear();
    // Whether the top popup's node name is `name`; false on an empty stack.
    bool isPooupHistory(const std::string& name) const;

    size_t size() const { return popups_.size(); }
    bool empty() const { return popups_.empty(); }
    PopupLayer* top() const { return popups_.empty() ? nullptr : popups_.back(); }

private:
    PopupManager() = default;
    std::deque<PopupLayer*> popups_;
};
