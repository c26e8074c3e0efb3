#pragma once

#include <functional>

#include "engine/base/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// Base of every popup and sub-screen: opens with a small "pop", swallows every touch that its
// own widgets do not take, and sits on the PopupManager stack while shown.
class PopupLayer : public engine::Node {
public:
    static constexpr int kPopupZOrder = 10000;
    static constexpr float kOffsetY = 50.0f;

    // Where popups go while a quest battle is entered: the battle scene and the layout offset
    // to add to y. The battle registers it; without one popups go to the running scene.
    using HubLookup = std::function<engine::Node*(float* yOffset)>;
    static void setHubLookup(HubLookup lookup);

    static PopupLayer* create();
    ~PopupLayer() override;
    bool init() override;

    // Places the layer over the hub or the running scene and pushes it on the stack.
    PopupLayer* show();
    virtual void showDialog();
    // Closing animation, then callback (when set), then the stack's top is popped and the
    // layer removes itself.
    void removeDialog(std::function<void()> callback);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // False for a popup that must be answered through its own buttons (a tutorial step).
    bool backKeyCloses = true;
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    PopupLayer() = default;
    engine::EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

private:
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained: it outlives a cleanup
    bool closing_ = false;
};
