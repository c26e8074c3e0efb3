#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/base/Ref.h"
#include "engine/base/Scene.h"

namespace engine_test {

// A fresh director with a running scene and the headless backend; checks at the end that
// every engine object created by the test was freed.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        baseline_ = engine::Ref::liveObjects();
        backend_ = std::make_unique<engine::HeadlessBackend>();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        backend_.reset();
        EXPECT_EQ(engine::Ref::liveObjects(), baseline_) << "engine objects leaked";
    }

public:
    void frames(long count) { backend_->runFrames(count); }

    engine::Node* addNode(engine::Node* parent, const std::string& name, int z = 0) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

protected:
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<engine::HeadlessBackend> backend_;

private:
    long baseline_ = 0;
};

// Names of the given nodes, for readable comparisons.
inline std::vector<std::string> names(const std::vector<engine::Node*>& nodes) {
    std::vector<std::string> out;
    for (const engine::Node* n : nodes) out.push_back(n->getName());
    return out;
}

}  // namespace engine_test
