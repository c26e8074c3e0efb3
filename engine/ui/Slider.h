#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

// A bar with a progress part and a ball; touching or dragging sets the percentage.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    bool init() override;

    bool loadBarTexture(const std::string& file);
    bool loadProgressBarTexture(const std::string& file);
    bool loadSlidBallTextureNormal(const std::string& file);

    // Clamped to 0..100; does not fire the event.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

    Sprite* getBallRenderer() const { return ball_; }
    Sprite* getProgressRenderer() const { return progress_; }

protected:
    Slider() = default;

private:
    void setPercentFromTouch(const Vec2& worldPoint);
    void layout();
    Sprite* bar_ = nullptr;
    Sprite* progress_ = nullptr;
    Sprite* ball_ = nullptr;
    int percent_ = 0;
    EventCallback callback_;
};

}  // namespace engine
