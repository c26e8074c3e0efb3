/*
 * Checks reference counting by comparing the number of live objects with a baseline taken at the
 * start, and by reading counts after single steps. Running a frame drops the pool's references, so
 * afterwards only parents and RefPtr keep objects alive.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

using engine::Node;
using engine::RefPtr;

namespace {

class RefTest : public engine_test::EngineFixture {};

TEST_F(RefTest, CreatedObjectsLiveUntilTheEndOfTheFrameUnlessRetained) {
    const long before = engine::Ref::liveObjects();
    Node* loose = Node::create();
    Node* kept = Node::create();
    scene_->addChild(kept);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getReferenceCount(), 2u);  // the pool's and the parent's
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(loose));

    frames(1);
    EXPECT_EQ(engine::Ref::liveObjects(), before + 1);  // the loose node is gone
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    kept->removeFromParent();  // the parent's reference was the last one
    EXPECT_EQ(engine::Ref::liveObjects(), before);
}

TEST_F(RefTest, DestroyingAParentReleasesItsSubtree) {
    const long before = engine::Ref::liveObjects();
    RefPtr<Node> root(Node::create());
    Node* child = addNode(root.get(), "child");
    addNode(child, "grandchild");
    frames(1);
    EXPECT_EQ(engine::Ref::liveObjects(), before + 3);
    // After the frame this RefPtr holds the only reference to the root, so its loss destroys the
    // root, which releases the child, which releases the grandchild.
    root.reset();
    EXPECT_EQ(engine::Ref::liveObjects(), before);
}

TEST_F(RefTest, RefPtrCopiesAndMovesKeepTheCountRight) {
    Node* node = Node::create();
    RefPtr<Node> a(node);
    {
        RefPtr<Node> b = a;
        // One reference each for the pool, a and b. The move then hands b's share to c, so the
        // count stays at 3.
        EXPECT_EQ(node->getReferenceCount(), 3u);
        RefPtr<Node> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(node->getReferenceCount(), 3u);
        RefPtr<Node>& alias = c;
        c = alias;  // self-assignment must not drop the object
        EXPECT_EQ(node->getReferenceCount(), 3u);
    }
    EXPECT_EQ(node->getReferenceCount(), 2u);
}

}  // namespace
