/*
 * Keeps the open popups in order and owns one reference to each entry: pushPopup retains, and
 * popPopup, removePopup and clear release. removeTopDialog leaves the entry in place, because the
 * popup's closing animation ends in removePopup.
 */
#include "Common/PopupManager.h"

#include <iterator>

#include "Common/GameAssert.h"
#include "Common/PopupLayer.h"

PopupManager* PopupManager::getInstance() {
    static PopupManager instance;
    return &instance;
}

void PopupManager::pushPopup(PopupLayer* popup) {
    if (!popup) {
        GAME_ASSERT_REPORT();
        return;
    }
    popup->retain();
    popups_.push_back(popup);
}

void PopupManager::popPopup() {
    if (popups_.empty() || !popups_.back()) return;
    PopupLayer* top = popups_.back();
    popups_.pop_back();
    top->release();
}

bool PopupManager::removePopup(PopupLayer* popup) {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
        if (*it != popup) continue;
        // The base of a reverse iterator points one element past it. For B in [A, B, C], it.base()
        // is C and next(it).base() is B.
        popups_.erase(std::next(it).base());
        popup->release();
        return true;
    }
    return false;
}

void PopupManager::removeTopDialog() {
    if (popups_.empty() || !popups_.back()) {
        GAME_ASSERT_REPORT();
        return;
    }
    popups_.back()->removeDialog(nullptr);
}

void PopupManager::clear() {
    while (!popups_.empty()) {
        PopupLayer* top = popups_.back();
        // Dropped before the node is removed, so code run by the removal no longer finds it on the
        // stack.
        popups_.pop_back();
        if (top) {
            if (top->getParent()) top->removeFromParent();
            top->release();
        }
    }
}

bool PopupManager::isPooupHistory(const std::string& name) const {
    if (popups_.empty() || !popups_.back()) return false;
    return popups_.back()->getName() == name;
}
