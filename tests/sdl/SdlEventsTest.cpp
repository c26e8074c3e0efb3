/*
 * Hand-built SDL events go through SdlInput::handle, and the tests check what comes out in the
 * engine: clicks, key callbacks, edit box text and a scroll offset. The fixture resets the
 * director, runs an empty scene and records key callbacks in keys, so a result depends on the
 * events sent and their order. Pointer positions are window coordinates with y growing downwards;
 * the view turns them into design points with y growing upwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

// SDL_Event is a union, so the position is written through the member that matches type. Zeroing
// leaves motion.state at 0 even during a drag: only the press sent before it tells a drag from a
// hover.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Copying at most one byte less than the zeroed buffer holds keeps the final NUL. Longer text
// would be cut, possibly inside a UTF-8 character.
SDL_Event text(const char* utf8) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// The default 640 × 1136 frame shown in a half-size window.
class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setDesignResolutionSize(852, 1136, engine::ResolutionPolicy::Kind::NO_BORDER);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // The callbacks capture this, so they must not fire once the fixture is gone; TearDown
        // resets the director while it still exists.
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [this](KeyCode k, engine::Event*) { keys.emplace_back(k, true); };
        listener->onKeyReleased = [this](KeyCode k, engine::Event*) { keys.emplace_back(k, false); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override { director->reset(); }
    void send(const SDL_Event& e) { input.handle(e, view); }

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
    engine::SdlInput input;
    // Made while the fixture is constructed, which happens before SetUp. Output and window are
    // equal here, so one window unit is one output pixel.
    engine::SdlView view = engine::SdlView::make(*engine::Director::getInstance(), 320, 568, 320, 568);
    std::vector<std::pair<KeyCode, bool>> keys;
};

TEST_F(SdlEventsTest, LeftButtonTouchesTheDesignPointUnderThePointer) {
    engine::Button* button = engine::Button::create();
    button->setContentSize(engine::Size(20, 20));
    // The frame hides 106 design columns on the left and the window halves it: (426 - 106) / 2 =
    // 160, (1136 - 300) / 2 = 418.
    button->setPosition(426, 300);  // window (160, 418)
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    scene->addChild(button);

    send(mouse(SDL_MOUSEBUTTONDOWN, 160, 418));
    send(mouse(SDL_MOUSEBUTTONUP, 161, 419));
    EXPECT_EQ(clicks, 1);
    // Dragged off before release: no click.
    send(mouse(SDL_MOUSEBUTTONDOWN, 160, 418));
    send(mouse(SDL_MOUSEMOTION, 40, 40));
    send(mouse(SDL_MOUSEBUTTONUP, 40, 40));
    EXPECT_EQ(clicks, 1);
    // Motion without a button held touches nothing; elsewhere misses the button.
    send(mouse(SDL_MOUSEMOTION, 160, 418));
    // Ten window pixels are 20 design units, and the button reaches only 10 from its centre.
    send(mouse(SDL_MOUSEBUTTONDOWN, 170, 418));
    send(mouse(SDL_MOUSEBUTTONUP, 170, 418));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(director->getEventDispatcher()->hasActiveTouch());
}

// Back is complete on the first key-down, so the repeat and the key-up must add nothing. An
// ordinary key keeps its press and release apart.
TEST_F(SdlEventsTest, EscapeIsTheBackKeyPressedAndReleasedAtOnce) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair(KeyCode::BACK, true));
    EXPECT_EQ(keys[1], std::make_pair(KeyCode::BACK, false));
    send(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // held: no second back
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_EQ(keys.size(), 2u);

    send(key(SDL_KEYDOWN, SDLK_a));
    send(key(SDL_KEYUP, SDLK_a));
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[2], std::make_pair(KeyCode::KEY_A, true));
    EXPECT_EQ(keys[3], std::make_pair(KeyCode::KEY_A, false));
}

TEST_F(SdlEventsTest, TypingGoesToTheEditBoxBeingEdited) {
    engine::EditBox* box = engine::EditBox::create(engine::Size(200, 40));
    scene->addChild(box);
    send(text("ignored"));  // nobody is editing
    EXPECT_EQ(box->getText(), "");

    box->openKeyboard();
    send(text("ab"));
    send(text("\xE6\x97\xA5"));
    EXPECT_EQ(box->getText(), "ab\xE6\x97\xA5");
    // One backspace takes away all three bytes of the last character, not just one byte.
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(box->getText(), "ab");
    // Esc ends the editing, not the screen.
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_FALSE(box->isEditing());
    // This covers the backspace as well: no key used for editing reached the listener.
    EXPECT_TRUE(keys.empty());

    box->openKeyboard();
    send(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), "ab");
}

TEST_F(SdlEventsTest, WheelScrollsTheScrollViewUnderThePointer) {
    auto* list = engine::ScrollView::create();
    list->setContentSize(engine::Size(200, 200));
    list->setInnerContainerSize(engine::Size(200, 1000));
    list->setPosition(326, 468);  // window (113..213, 234..334)
    scene->addChild(list);
    list->jumpToTop();
    const float top = list->getInnerContainerPosition().y;

    SDL_Event wheel;
    std::memset(&wheel, 0, sizeof wheel);
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2.0f;  // towards the player: down the list
    // Window (160, 284) is design (426, 568), the middle of the list.
    wheel.wheel.mouseX = 160;
    wheel.wheel.mouseY = 284;
    send(wheel);
    // At the top the container sits at 200 - 1000 = -800 and rises towards 0. The exact sum holds
    // only while two steps fit in those 800 units.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 2 * engine::SdlInput::kWheelStep);
    wheel.wheel.mouseX = 20;  // beside the list
    send(wheel);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 2 * engine::SdlInput::kWheelStep);
}

}  // namespace
