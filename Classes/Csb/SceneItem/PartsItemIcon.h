/*
 * Declares a tappable grid icon that is built from a layout and can be refilled with another item.
 * The owner calls setItem, then setUnknown, and sets the callback and touch area. A tap that
 * passes isTouchInside hands the icon itself to the callback, which can read its id and unknown
 * state.
 */
#pragma once

#include <functional>

#include "Common/CustomClassInterface.h"
#include "Common/TapLayer.h"
#include "engine/base/Rect.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One item of the item grid ("PartsItemIcon.csb"): its picture, number and owned count, or a
// black silhouette while unowned. A tap runs its callback.
class PartsItemIcon : public TapLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsItemIcon.csb";
    static constexpr const char* kSelectFrame = "icon_select_red.png";
    // Tag of the mark under frame_; its presence is what hasFrame reports.
    static constexpr int kSelectTag = 10001;

    static PartsItemIcon* create();
    static PartsItemIcon* createFromLayout();

    void onAssignMemberVariable() override;
    bool isTouchInside(engine::Touch* touch) override;

    void setItem(int itemId);
    void setUnknown(bool unknown);
    void setFrameBase();
    void clearFrame();
    void setCallback(std::function<void(PartsItemIcon*)> callback) { callback_ = std::move(callback); }
    // Compared with the touch's getLocation(), so it must be in the same coordinates, not the
    // icon's own.
    void setTouchRect(const engine::Rect& rect) { touchRect_ = rect; }

    int getItemId() const { return itemId_; }
    bool isUnknown() const { return unknown_; }
    bool hasFrame() const;
    engine::Sprite* getIcon() const { return icon_; }
    engine::Label* getQuantityLabel() const { return lblQuantity_; }
    engine::Label* getNumberLabel() const { return lblNo_; }

protected:
    PartsItemIcon() = default;
    void onTouchEnded() override;

private:
    int itemId_ = 0;
    bool unknown_ = false;
    std::function<void(PartsItemIcon*)> callback_;
    // Used until setTouchRect narrows it.
    engine::Rect touchRect_{0.0f, 0.0f, 852.0f, 1136.0f};
    engine::Sprite* icon_ = nullptr;
    engine::Node* frame_ = nullptr;
    engine::Label* lblNo_ = nullptr;
    engine::Label* lblQuantity_ = nullptr;
};
