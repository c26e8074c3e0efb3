#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

// A bar picture shown up to a percentage of its width, from the left or from the right.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, float percent = 0.0f);
    bool init() override;

    bool loadTexture(const std::string& image);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    Sprite* getRenderer() const { return renderer_; }

protected:
    LoadingBar() = default;

private:
    void updateBar();
    Sprite* renderer_ = nullptr;
    float percent_ = 0.0f;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine
