/*
 * Turns node paths and points into touches on the running scene. A path is resolved to a node, the
 * node to the world point at its centre, and that point goes to the director's event dispatcher. A
 * missing node ends the chain with false before any touch is sent.
 */
#include "support/UiDriver.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"

namespace {
engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}
}  // namespace

engine::Node* UiDriver::find(const std::string& path) {
    engine::Node* at = engine::Director::getInstance()->getRunningScene();
    size_t start = 0;
    // An empty path gives the scene itself, and empty names, as in "A//B" or "A/", are skipped. A
    // name that is not found makes the node null, which ends the walk and returns null.
    while (at && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!name.empty()) {
            engine::Node* next = at->getChildByName(name);
            // A direct child wins over a deeper node of the same name.
            at = next ? next : at->findDescendantByName(name);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

engine::Vec2 UiDriver::centreOf(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
}

bool UiDriver::tap(const std::string& path) {
    engine::Node* node = find(path);
    return node && tapNode(node);
}

bool UiDriver::tapNode(const engine::Node* node) {
    return node && tapAt(centreOf(node));
}

bool UiDriver::tapAt(const engine::Vec2& point) {
    return dispatcher()->tap(point);
}

bool UiDriver::press(const engine::Vec2& point) {
    return dispatcher()->dispatchTouch(engine::EventTouch::EventCode::BEGAN, point);
}

bool UiDriver::moveTo(const engine::Vec2& point) {
    return dispatcher()->dispatchTouch(engine::EventTouch::EventCode::MOVED, point);
}

bool UiDriver::release(const engine::Vec2& point) {
    return dispatcher()->dispatchTouch(engine::EventTouch::EventCode::ENDED, point);
}

bool UiDriver::cancel(const engine::Vec2& point) {
    return dispatcher()->dispatchTouch(engine::EventTouch::EventCode::CANCELLED, point);
}
