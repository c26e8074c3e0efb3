/*
 * Declares a tappable character icon and the small amount of state it carries: two character ids,
 * a rarity, an enabled flag, a callback and a touch rectangle. Creation goes through the static
 * functions, because the constructor is protected. The inline setters and getters only store or
 * return a field; they redraw nothing and recompute nothing. Child nodes are kept as raw pointers
 * that start as null.
 */
#pragma once

#include <functional>

#include "Common/CustomClassInterface.h"
#include "Common/TapLayer.h"
#include "engine/base/Rect.h"

namespace engine {
// Forward declarations are enough here because the header uses these types only through pointers;
// a source file that calls into them has to include their own headers.
class Label;
class Sprite;
}  // namespace engine
class PartsElementIcon;
class PartsPageDotCluster;
class PartsSSPlayer;

// The square icon of a character ("PartsCharacterIcon.csb"): rarity frame, animation, number
// or level, element and limit-up stars. A tap runs its callback; a long press on an owned
// character opens its details.
class PartsCharacterIcon : public TapLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsCharacterIcon.csb";
    static constexpr int kAnimationTag = 10000;
    static constexpr int kSelectTag = 10001;
    static constexpr int kLimitUpStringId = 170;
    static constexpr const char* kBaseFrame = "icon_select_red.png";
    static constexpr const char* kMaterialFrame = "icon_select_blue.png";

    static PartsCharacterIcon* create();
    static PartsCharacterIcon* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    bool isTouchInside(engine::Touch* touch) override;

    void setCharacterI(int iCharacterId);
    void setCharacterM(int mCharacterId);
    void clear();
    void clearFrame();
    void setFrameBase();
    void setFrameMaterial();
    static const char* getRarityFrameName(int rarity);
    void setEnable(bool enabled);
    void setNoVsible(bool visible);
    void setLvVisible(bool visible);
    void setVisibleLimitUp(bool visible);
    void setAnimation(bool paused);
    PartsSSPlayer* getSSplayer() const;
    // The function is taken by value and moved in, so it replaces the former callback. It receives
    // the icon itself, so one function can serve several icons and tell them apart by
    // getICharacterId or getMCharacterId.
    void setCallback(std::function<void(PartsCharacterIcon*)> callback) { callback_ = std::move(callback); }

    void setTouchRect(const engine::Rect& rect) { touchRect_ = rect; }
    // Returns a reference to the member, so it is valid only while the icon lives and it shows
    // later setTouchRect calls.
    const engine::Rect& getTouchRect() const { return touchRect_; }
    int getICharacterId() const { return iCharacterId_; }
    int getMCharacterId() const { return mCharacterId_; }
    int getRarity() const { return rarity_; }
    // The marker on the frame (tag 10001): its picture, or "" without one.
    std::string getFrameMark() const;
    bool isEnabled() const { return enabled_; }

protected:
    PartsCharacterIcon() = default;
    void onTouchEnded() override;

private:
    void markFrame(const char* file);

    int iCharacterId_ = 0;
    int mCharacterId_ = 0;
    int rarity_ = 0;
    bool enabled_ = true;
    std::function<void(PartsCharacterIcon*)> callback_;
    // Until setTouchRect is called, the rectangle starts at 0, 0 and is 852 wide and 1136 high.
    engine::Rect touchRect_{0.0f, 0.0f, 852.0f, 1136.0f};
    engine::Sprite* frame_ = nullptr;
    engine::Node* posNode_ = nullptr;
    engine::Label* lblNo_ = nullptr;
    engine::Label* lblLevel_ = nullptr;
    engine::Label* lblLimitUp_ = nullptr;
    PartsElementIcon* elementIcon_ = nullptr;
    PartsPageDotCluster* limitDot_ = nullptr;
};
