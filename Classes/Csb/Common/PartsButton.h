#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Rect.h"
#include "engine/ui/Button.h"

// A button that takes touches only inside a screen rectangle, so that the buttons of cells
// scrolled out of a list's window do not react where they would be drawn.
class PartsButton : public engine::Button, public CustomClassInterface {
public:
    static PartsButton* create();

    void setTouchRect(const engine::Rect& rect) { touchRect_ = rect; }
    const engine::Rect& getTouchRect() const { return touchRect_; }
    bool hitTest(const engine::Vec2& worldPoint) const override;

protected:
    PartsButton() = default;

private:
    engine::Rect touchRect_{0.0f, 0.0f, 852.0f, 1136.0f};
};
