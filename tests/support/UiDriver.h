#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// Drives the running scene the way a player does: finds nodes by name path and injects
// touches through the event dispatcher. Shared by the bot and the screen tests.
class UiDriver {
public:
    // "SceneTitle/_btnStart": each name is looked up among the children of the node before,
    // starting at the running scene; a name that is no direct child is searched for deeper.
    static engine::Node* find(const std::string& path);
    // The world point at the centre of the node's content.
    static engine::Vec2 centreOf(const engine::Node* node);

    // Began and ended at the centre of the node; false when there is no such node or nothing
    // claimed the touch.
    static bool tap(const std::string& path);
    static bool tapNode(const engine::Node* node);
    static bool tapAt(const engine::Vec2& point);

    // A touch in steps, for long presses and drags (advance frames in between).
    static bool press(const engine::Vec2& point);
    static bool moveTo(const engine::Vec2& point);
    static bool release(const engine::Vec2& point);
    static bool cancel(const engine::Vec2& point);
};
