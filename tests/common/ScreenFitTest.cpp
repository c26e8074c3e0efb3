/*
 * Checks that labels near either edge of a narrow screen are scaled to stay on it. Each table row
 * goes through place, which hangs a label under the shared root, then through
 * ScreenFit::keepInside, and the ends are read back in world space against the visible area. The
 * director is a shared instance, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "Common/ScreenFit.h"
#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/ui/Label.h"

namespace {

// A tall phone: the 852-wide design shows its middle 640 points, from x = 106 to 746.
class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setFrameSize(engine::Size(640, 1136));
        director->setDesignResolutionSize(852, 1136, engine::ResolutionPolicy::Kind::NO_BORDER);
        root = engine::Node::create();
        // The fixture holds this reference until TearDown gives it back, so root lives through the
        // whole test.
        root->retain();
    }
    void TearDown() override {
        root->release();
        director->reset();
    }
    engine::Label* place(const std::string& text, float x) {
        engine::Label* label = engine::Label::createWithSystemFont(text, "", 32.0f);
        label->setPosition(engine::Vec2(x, 940.0f));
        root->addChild(label);
        return label;
    }
    static float leftEnd(engine::Label* l) { return l->convertToWorldSpace(engine::Vec2(0.0f, 0.0f)).x; }
    static float rightEnd(engine::Label* l) {
        return l->convertToWorldSpace(engine::Vec2(l->getContentSize().width, 0.0f)).x;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Node* root = nullptr;
};

TEST_F(ScreenFitTest, ALongTextNearAnEdgeIsNarrowedToTheScreenAShortOneKeepsTheLayoutScale) {
    struct Case {
        const char* text;
        float x;
        bool narrowed;
    } cases[] = {
        {"Boss in 10", 676.0f, false},
        {"a translation far longer than the room", 676.0f, true},
        {"a translation far longer than the room", 180.0f, true},
    };
    // At x = 676 there are 746 - 676 = 70 units to the right edge, at x = 180 there are 180 - 106
    // = 74 to the left one.
    for (const Case& c : cases) {
        engine::Label* label = place(c.text, c.x);
        // 0.2 is already below 0.7, so a fit that left the old scale alone would count the short
        // text as narrowed and fail.
        label->setScale(0.2f);  // whatever it was before
        ScreenFit::keepInside(label, 0.7f);
        const float visibleLeft = director->getVisibleOrigin().x;
        const float visibleRight = visibleLeft + director->getVisibleSize().width;
        EXPECT_EQ(label->getScale() < 0.7f, c.narrowed) << c.text << " at " << c.x;
        EXPECT_LE(rightEnd(label), visibleRight) << c.text << " at " << c.x;
        EXPECT_GE(leftEnd(label), visibleLeft) << c.text << " at " << c.x;
        EXPECT_FLOAT_EQ(label->getPositionX(), c.x);
    }
}

}  // namespace
