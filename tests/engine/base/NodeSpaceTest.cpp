/*
 * Checks the conversions between a node's own space, its parent's space and the world, along with
 * the bounding box and hit test built on the same placement. Each test places nodes by position,
 * anchor, size, scale and rotation and compares with values worked out by hand, within a small
 * tolerance because rotation goes through floating point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Touch.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class NodeSpaceTest : public engine_test::EngineFixture {};

// The anchor is a fraction of the size, and rotation is in degrees, positive clockwise. Omitted
// scale and rotation leave the node unscaled and upright.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;
};

void place(Node* node, const Placement& p) {
    node->setPosition(p.position);
    node->setAnchorPoint(p.anchor);
    node->setContentSize(p.size);
    node->setScale(p.scaleX, p.scaleY);
    node->setRotation(p.rotation);
}

TEST_F(NodeSpaceTest, LocalPointsMapToWorldAndBack) {
    struct Case {
        std::string what;
        Placement parent, child;
        Vec2 local, world;
    };
    const Placement plain{};
    // World = position + rotation of ((local - anchor * size) * scale), repeated for each parent.
    // Scaled about the anchor: ((40, 20) - (20, 10)) * (2, 3) = (40, 30), plus (100, 100) gives
    // (140, 130). Parent chain: (5, 5) + (10, 10) = (15, 15), doubled and moved by (200, 300)
    // gives (230, 330).
    const std::vector<Case> cases = {
        {"offset only", plain, {{10, 20}, {0, 0}, {50, 50}}, {0, 0}, {10, 20}},
        {"centre anchor", plain, {{100, 100}, {0.5f, 0.5f}, {40, 20}}, {0, 0}, {80, 90}},
        {"anchor point sits on the position",
         plain,
         {{100, 100}, {0.5f, 0.5f}, {40, 20}},
         {20, 10},
         {100, 100}},
        {"scaled about the anchor",
         plain,
         {{100, 100}, {0.5f, 0.5f}, {40, 20}, 2.0f, 3.0f},
         {40, 20},
         {140, 130}},
        {"mirrored", plain, {{100, 100}, {0, 0}, {40, 20}, -1.0f, 1.0f}, {10, 0}, {90, 100}},
        {"rotated 90 clockwise", plain, {{100, 100}, {0, 0}, {40, 20}, 1, 1, 90.0f}, {10, 0}, {100, 90}},
        {"rotated 180 about the centre",
         plain,
         {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 180.0f},
         {40, 20},
         {80, 90}},
        {"parent chain",
         {{200, 300}, {0, 0}, {100, 100}, 2.0f, 2.0f},
         {{10, 10}, {0, 0}, {10, 10}},
         {5, 5},
         {230, 330}},
        {"rotated parent, scaled child",
         {{0, 0}, {0, 0}, {100, 100}, 1, 1, -90.0f},
         {{10, 0}, {0, 0}, {10, 10}, 2.0f, 2.0f},
         {1, 0},
         {0, 12}},
    };
    for (const Case& c : cases) {
        Node* parent = addNode(scene_, "parent");
        place(parent, c.parent);
        Node* child = addNode(parent, "child");
        place(child, c.child);
        EXPECT_TRUE(child->convertToWorldSpace(c.local).fuzzyEquals(c.world, 1e-3f)) << c.what;
        // Going back from the expected world point checks the inverse on its own, not just that it
        // undoes the forward result.
        EXPECT_TRUE(child->convertToNodeSpace(c.world).fuzzyEquals(c.local, 1e-3f)) << c.what;
        parent->removeFromParent();
    }
}

TEST_F(NodeSpaceTest, AnchorRelativeConversionsMeasureFromTheAnchor) {
    Node* node = addNode(scene_, "node");
    place(node, {{300, 400}, {0.5f, 0.5f}, {100, 60}, 2.0f, 2.0f});
    EXPECT_TRUE(node->convertToNodeSpaceAR(Vec2(300, 400)).fuzzyEquals(Vec2(0, 0), 1e-4f));
    // The offset is scaled too: (300, 400) + 2 * (10, -5) = (320, 390).
    EXPECT_TRUE(node->convertToWorldSpaceAR(Vec2(10, -5)).fuzzyEquals(Vec2(320, 390), 1e-4f));
    // The lower-left corner in the world is (300 - 50 * 2, 400 - 30 * 2) = (200, 340), which is
    // the origin of plain node space.
    engine::Touch* touch = engine::Touch::create(0, Vec2(200, 340));
    EXPECT_TRUE(node->convertTouchToNodeSpace(touch).fuzzyEquals(Vec2(0, 0), 1e-4f));
}

TEST_F(NodeSpaceTest, BoundingBoxIsInTheParentSpaceAndEnclosesRotation) {
    struct Case {
        Placement p;
        Rect expected;
    };
    // In the third row the size becomes 50 x 100 and is centred on the position: 426 - 25 = 401
    // and 568 - 50 = 518. Turned 90 degrees clockwise about its corner, the box hangs below the
    // origin, so its y starts at -100.
    const std::vector<Case> cases = {
        {{{0, 0}, {0, 0}, {100, 50}}, Rect(0, 0, 100, 50)},
        {{{426, 568}, {0.5f, 0.5f}, {100, 50}}, Rect(376, 543, 100, 50)},
        {{{426, 568}, {0.5f, 0.5f}, {100, 50}, 0.5f, 2.0f}, Rect(401, 518, 50, 100)},
        {{{0, 0}, {0, 0}, {100, 50}, 1, 1, 90.0f}, Rect(0, -100, 50, 100)},
        {{{0, 0}, {0, 0}, {0, 0}}, Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        Node* node = addNode(scene_, "node");
        place(node, c.p);
        Rect box = node->getBoundingBox();
        EXPECT_TRUE(box.origin.fuzzyEquals(c.expected.origin, 1e-3f)) << box.origin.x << "," << box.origin.y;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
        node->removeFromParent();
    }
}

TEST_F(NodeSpaceTest, HitTestUsesTheTransformedContentWithEdgesIncluded) {
    Node* parent = addNode(scene_, "parent");
    // The parent has no size of its own, which must not keep its child from being hit.
    place(parent, {{100, 100}, {0, 0}, {0, 0}, 2.0f, 2.0f});
    Node* button = addNode(parent, "button");
    // Through the parent the centre lands on (200, 200) and the size doubles to 40 x 20, so the
    // button covers x 180 to 220 and y 190 to 210.
    place(button, {{50, 50}, {0.5f, 0.5f}, {20, 10}});
    struct Case {
        Vec2 world;
        bool inside;
    };
    for (const Case& c : std::vector<Case>{{{200, 200}, true},
                                           {{180, 190}, true},  // lower-left corner
                                           {{220, 210}, true},  // upper-right corner
                                           {{221, 200}, false},
                                           {{200, 189}, false}}) {
        EXPECT_EQ(button->hitTest(c.world), c.inside) << c.world.x << "," << c.world.y;
    }
}

TEST_F(NodeSpaceTest, ADegenerateScaleDoesNotProduceGarbage) {
    Node* node = addNode(scene_, "node");
    // A scale of 0 has no inverse, so the conversion must still return finite numbers instead of
    // dividing by zero.
    place(node, {{10, 10}, {0, 0}, {10, 10}, 0.0f, 0.0f});
    Vec2 p = node->convertToNodeSpace(Vec2(15, 15));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_FALSE(node->hitTest(Vec2(100, 100)));
}

}  // namespace
