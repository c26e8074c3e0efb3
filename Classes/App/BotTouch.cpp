/*
 * Turns nodes on the stage into touches that the event dispatcher delivers at a world point. A
 * caller gets a node from onStage, rootOfScene or findUsable, and tapNode or dragUp checks it
 * again and works out its point from its present position. Nothing is kept between calls, so a
 * node pointer must still be alive when it is passed in.
 */
#include "App/BotTouch.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

bool BotTouch::isUsable(const engine::Node* node) {
    // Null is an accepted answer here, so callers can pass the result of a lookup straight in.
    if (!node || !node->isRunning() || !node->isVisibleInHierarchy()) return false;
    const auto* button = dynamic_cast<const engine::Button*>(node);
    return !button || button->isEnabled();
}

engine::Vec2 BotTouch::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

bool BotTouch::isInsideScrolledViews(const engine::Node* node) {
    // The centre decides, because tapNode touches there: a half-clipped row counts as long as its
    // centre is inside.
    const engine::Vec2 point = centreOf(node);
    for (const engine::Node* up = node->getParent(); up; up = up->getParent()) {
        if (!dynamic_cast<const engine::ScrollView*>(up)) continue;
        const engine::Vec2 low = up->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
        const engine::Size& size = up->getContentSize();
        const engine::Vec2 high = up->convertToWorldSpace(engine::Vec2(size.width, size.height));
        // The two corners can swap sides when a view is mirrored, hence min and max. A point
        // exactly on the border counts as inside.
        if (point.x < std::min(low.x, high.x) || point.x > std::max(low.x, high.x) ||
            point.y < std::min(low.y, high.y) || point.y > std::max(low.y, high.y))
            return false;
    }
    return true;
}

engine::Node* BotTouch::findUsable(engine::Node* node, const std::string& name) {
    // A hidden node rules out its whole subtree. The name of the starting node itself is not
    // compared.
    if (!node || !node->isVisible()) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        // A match that cannot be touched does not end the search: its children and later siblings
        // are still tried.
        if (child->getName() == name && isUsable(child) && isInsideScrolledViews(child)) return child;
        if (engine::Node* found = findUsable(child, name)) return found;
    }
    return nullptr;
}

bool BotTouch::tapPoint(const engine::Vec2& point) {
    return engine::Director::getInstance()->getEventDispatcher()->tap(point);
}

bool BotTouch::tapNode(const engine::Node* node) {
    if (!isUsable(node)) return false;
    return tapPoint(centreOf(node));
}

engine::Node* BotTouch::rootOfScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

std::vector<engine::Node*> BotTouch::sceneLayers() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    return std::vector<engine::Node*>(scene->getChildren().begin(), scene->getChildren().end());
}

bool BotTouch::dragUp(const engine::Node* node, float distance, int steps, float fromY) {
    // steps divides the distance below, so zero must be refused here.
    if (!isUsable(node) || steps < 1) return false;
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 from = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * fromY));
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    if (!events->dispatchTouch(engine::EventTouch::EventCode::BEGAN, from)) return false;
    // With distance 270 and 5 steps the finger passes 54, 108, 162, 216 and 270 above its start,
    // then lifts at 270.
    for (int i = 1; i <= steps; ++i)
        events->dispatchTouch(engine::EventTouch::EventCode::MOVED,
                              engine::Vec2(from.x, from.y + distance * static_cast<float>(i) / steps));
    events->dispatchTouch(engine::EventTouch::EventCode::ENDED, engine::Vec2(from.x, from.y + distance));
    return true;
}
