#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
}

// What the three developer screens share.
class DebugScreens {
public:
    // A message popup with the result of an entry.
    static void showResult(const std::string& text);
    // A button that switches to a scene when a touch ends on it, scaling while pressed.
    static void onRelease(engine::Button* button, std::function<void()> action);
    static void backTo(engine::Button* button, int sceneId);
};
