#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// How the bot and the screen opener reach the screen: they find the buttons a player sees and
// touch their centres, never calling the rules behind them.
class BotTouch {
public:
    // Running, visible, and enabled when it is a button.
    static bool isUsable(const engine::Node* node);
    static engine::Vec2 centreOf(const engine::Node* node);
    // Inside every scroll view above it: a row scrolled out of a list is clipped.
    static bool isInsideScrolledViews(const engine::Node* node);
    // The first usable node of that name below node, depth first, that a touch can reach.
    static engine::Node* findUsable(engine::Node* node, const std::string& name);
    static bool tapPoint(const engine::Vec2& point);
    static bool tapNode(const engine::Node* node);
    // A finger put on node's centre and moved up by distance in steps: a list scrolls on.
    static bool dragUp(const engine::Node* node, float distance, int steps);
    // The root of the running scene's first child (the screen's layout).
    static engine::Node* rootOfScene();
};
