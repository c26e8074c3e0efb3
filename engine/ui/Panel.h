/*
 * Stores a rectangle widget's background flag, colour and opacity; the setters only record values,
 * to be read back through the getters.
 */
#pragma once

#include "engine/base/Color3B.h"
#include "engine/ui/Widget.h"

namespace engine {

// A plain rectangle widget: an optional solid background and optional clipping of its children.
class Panel : public Widget {
public:
    static Panel* create();
    bool init() override;

    void setBackGroundColorEnabled(bool enabled) { background_ = enabled; }
    bool isBackGroundColorEnabled() const { return background_; }
    void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

protected:
    Panel() = default;

private:
    // Off at first, and setting a colour or opacity does not turn it on.
    bool background_ = false;
    Color3B backgroundColor_;
    // Separate from the colour, so a new colour keeps the opacity.
    uint8_t backgroundOpacity_ = 255;
};

}  // namespace engine
