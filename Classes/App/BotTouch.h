#pragma once

#include <string>
#include <vector>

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
    // A finger moved up by distance in steps from the node's point at (0.5, fromY) of its size,
    // so that a list shows the rows below.
    static bool dragUp(const engine::Node* node, float distance, int steps, float fromY = 0.5f);
    // The root of the running scene's first child (the screen's layout).
    static engine::Node* rootOfScene();
    // Every child of the running scene: the screen and what stands beside it (the gacha's
    // machine and results).
    static std::vector<engine::Node*> sceneLayers();
    template <typename Layer>
    static Layer* onStage() {
        for (engine::Node* layer : sceneLayers())
            if (auto* found = dynamic_cast<Layer*>(layer)) return found;
        return nullptr;
    }
};
