#pragma once

namespace engine {
class Label;
}

// Keeps texts placed near the screen's edge inside what the screen shows, however long their
// translation runs.
class ScreenFit {
public:
    // Sets the label's scale to `layoutScale`, or less where its text at that scale would reach
    // past the left or right edge of the visible screen.
    static void keepInside(engine::Label* label, float layoutScale);
};
