/*
 * Translates SDL events into what the game listens to. The left button drives a touch through
 * BEGAN, MOVED and ENDED, the wheel moves the scroll view found under the pointer, text goes to
 * the edit box being edited, and keys pass through handleKey. touching_ ties the mouse events
 * together, so motion and release count only after a press. A cancelled touch is announced later
 * by deliverPending, which a new press also runs first, so listeners get CANCELLED before the next
 * BEGAN.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlView.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// Letters, digits and function keys are mapped by their distance from the first of their range, so
// KeyCode has to number each range consecutively: SDLK_c becomes KEY_A + 2. Keys without a mapping
// give NONE, which handleKey drops.
KeyCode keyCodeOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::ESCAPE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::ENTER;
        case SDLK_SPACE: return KeyCode::SPACE;
        case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
        case SDLK_TAB: return KeyCode::TAB;
        case SDLK_DELETE: return KeyCode::DELETE_KEY;
        case SDLK_LEFT: return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
        case SDLK_UP: return KeyCode::UP_ARROW;
        case SDLK_DOWN: return KeyCode::DOWN_ARROW;
        default: return KeyCode::NONE;
    }
}

// Searches depth first, a node before its children, and stops at the first box being edited.
EditBox* findEditingIn(Node* node) {
    if (auto* box = dynamic_cast<EditBox*>(node); box && box->isEditing()) return box;
    for (Node* child : node->getChildren()) {
        if (EditBox* found = findEditingIn(child)) return found;
    }
    return nullptr;
}

}  // namespace

EditBox* SdlInput::findEditing(Node* root) {
    return root ? findEditingIn(root) : nullptr;
}

ScrollView* SdlInput::findScrollable(Node* root, const Vec2& point) {
    Node::collectDrawOrder(root, order_);
    // Walking the draw order backwards meets the topmost view first. Views that cannot scroll are
    // passed over, so the wheel reaches a scrollable one behind them.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        auto* view = dynamic_cast<ScrollView*>(*it);
        if (!view || view->getDirection() == ScrollView::Direction::NONE || !view->isEnabled()) continue;
        if (view->isVisibleInHierarchy() && view->hitTest(point) && view->isClippingParentContainsPoint(point))
            return view;
    }
    return nullptr;
}

void SdlInput::scroll(ScrollView* view, float right, float down) {
    const ScrollView::Direction direction = view->getDirection();
    if (auto* pages = dynamic_cast<PageView*>(view)) {
        // Only the sign counts: however large the amount, one event turns one page. Sideways
        // movement wins over vertical.
        const float amount = right != 0.0f ? right : down;
        if (amount != 0.0f) pages->scrollToPage(pages->getCurrentPageIndex() + (amount > 0.0f ? 1 : -1));
        return;
    }
    Vec2 offset = view->getInnerContainerPosition();
    // Offsets grow towards the bottom and the left of the content (see ScrollView).
    if (direction == ScrollView::Direction::VERTICAL || direction == ScrollView::Direction::BOTH)
        offset.y += down * kWheelStep;
    // A horizontal view also follows an ordinary vertical wheel: one notch down, with right at 0,
    // moves its offset by -48.
    if (direction == ScrollView::Direction::HORIZONTAL)
        offset.x -= (right != 0.0f ? right : down) * kWheelStep;
    else if (direction == ScrollView::Direction::BOTH)
        offset.x -= right * kWheelStep;
    view->setInnerContainerPosition(offset);
}

void SdlInput::cancelTouch() {
    // Without a touch in progress nothing is queued, so no CANCELLED goes out for a touch that
    // never began.
    if (!touching_) return;
    touching_ = false;
    cancelPending_ = true;
}

void SdlInput::deliverPending() {
    if (!cancelPending_) return;
    // Cleared before the dispatch, so a listener that calls back into this method cannot send the
    // cancel twice.
    cancelPending_ = false;
    Director::getInstance()->getEventDispatcher()->dispatchTouch(EventTouch::EventCode::CANCELLED, lastPoint_);
}

void SdlInput::handle(const SDL_Event& event, const SdlView& view) {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            deliverPending();
            // Set before the dispatch, so a listener that calls cancelTouch while handling BEGAN
            // ends this very touch.
            touching_ = true;
            lastPoint_ = view.windowToDesign(*director, Vec2(event.button.x, event.button.y));
            dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, lastPoint_);
            break;
        case SDL_MOUSEMOTION:
            if (!touching_) break;
            lastPoint_ = view.windowToDesign(*director, Vec2(event.motion.x, event.motion.y));
            dispatcher->dispatchTouch(EventTouch::EventCode::MOVED, lastPoint_);
            break;
        case SDL_MOUSEBUTTONUP:
            // After cancelTouch the button's release is ignored here, so a cancelled touch gets no
            // ENDED.
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) break;
            touching_ = false;
            lastPoint_ = view.windowToDesign(*director, Vec2(event.button.x, event.button.y));
            dispatcher->dispatchTouch(EventTouch::EventCode::ENDED, lastPoint_);
            break;
        case SDL_MOUSEWHEEL: {
            Scene* scene = director->getRunningScene();
            if (!scene) break;
            // With a flipped wheel SDL reports both axes reversed; the sign turns them back.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vec2 at = view.windowToDesign(*director, Vec2(event.wheel.mouseX, event.wheel.mouseY));
            // The wheel's y is positive away from the player: towards the top of the content.
            if (ScrollView* target = findScrollable(scene, at))
                scroll(target, sign * event.wheel.preciseX, -sign * event.wheel.preciseY);
            break;
        }
        case SDL_TEXTINPUT:
            if (EditBox* box = findEditing(director->getRunningScene())) box->insertText(event.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event);
            break;
        default:
            break;
    }
}

void SdlInput::handleKey(const SDL_Event& event) {
    Director* director = Director::getInstance();
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode sym = event.key.keysym.sym;
    if (down) {
        if (EditBox* box = findEditing(director->getRunningScene())) {
            // While typing, editing keys belong to the edit box.
            if (sym == SDLK_BACKSPACE) {
                box->deleteBackward();
                return;
            }
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE) {
                // A repeat is swallowed without closing, so a key still held from before editing
                // began does not shut the box. Enter passes true, Esc false.
                if (!event.key.repeat) box->closeKeyboard(sym != SDLK_ESCAPE);
                return;
            }
        }
    }
    // Backspace was handled above, so holding it keeps deleting; repeats of other keys end here.
    if (event.key.repeat) return;
    const KeyCode key = keyCodeOf(sym);
    if (key == KeyCode::NONE) return;
    EventDispatcher* dispatcher = director->getEventDispatcher();
    if (key == KeyCode::BACK) {
        // The device's back key is a press and release in one go.
        if (down) {
            dispatcher->dispatchKey(KeyCode::BACK, true);
            dispatcher->dispatchKey(KeyCode::BACK, false);
        }
        // The real release is dropped, because the press has already sent both halves.
        return;
    }
    dispatcher->dispatchKey(key, down);
}

}  // namespace engine
