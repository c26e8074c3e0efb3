#pragma once

#include <functional>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class PartsLargeTable;

// The popup of an item gained ("PartsPopupItem.csb"): its picture and effect. The callable
// runs when the popup leaves the screen (the quest battle shows the next gained item then).
class PartsPopupItem : public PopupLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsPopupItem.csb";
    static constexpr int kTitleStringId = 71;

    static PartsPopupItem* create();
    // Shown at once; none when the layout cannot be built.
    static PartsPopupItem* createPopup(int itemId, std::function<void()> onClosed);

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    void onExit() override;

    int getItemId() const { return itemId_; }
    engine::Label* getDescription() const { return lblDescription_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }

protected:
    PartsPopupItem() = default;

private:
    void setItem(int itemId);

    int itemId_ = 0;
    std::function<void()> onClosed_;
    PartsLargeTable* largePopup_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* lblTitle_ = nullptr;
    engine::Label* lblDescription_ = nullptr;
    engine::Node* bar_ = nullptr;
    bool closing_ = false;
};
