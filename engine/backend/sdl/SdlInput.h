#pragma once

#include <vector>

#include "engine/base/Vec2.h"

union SDL_Event;

namespace engine {

class EditBox;
class Node;
class ScrollView;
class SdlView;

// Turns window input into the game's input: the left mouse button into touches in design
// coordinates, Esc into the back key, typing into the edit box being edited, and the wheel into
// scrolling of the scroll view under the pointer.
class SdlInput {
public:
    // Design points one wheel notch scrolls.
    static constexpr float kWheelStep = 48.0f;

    void handle(const SDL_Event& event, const SdlView& view);
    bool isTouching() const { return touching_; }
    // Ends the touch in progress (a dialog took the mouse); listeners hear the cancel on the
    // next deliverPending, outside whatever handler is running now.
    void cancelTouch();
    void deliverPending();

    // The edit box of the tree that is being edited, if any.
    static EditBox* findEditing(Node* root);
    // The topmost visible, enabled scroll view under a design point, if any.
    ScrollView* findScrollable(Node* root, const Vec2& point);
    // Scrolls by wheel notches: `down` towards the bottom, `right` towards the right. A page
    // view turns one page instead.
    static void scroll(ScrollView* view, float right, float down);

private:
    void handleKey(const SDL_Event& event);
    bool touching_ = false;
    bool cancelPending_ = false;
    Vec2 lastPoint_;
    std::vector<Node*> order_;
};

}  // namespace engine
