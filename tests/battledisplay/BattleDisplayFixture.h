#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/HeadlessStage.h"

namespace engine {
class Scene;
}

// A headless stage for the battle display widgets (their pictures come from the generated art,
// so a picture the code names but nobody draws fails here). Checks at the end that every
// engine object the test made was freed.
class BattleDisplayFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const { return stage_->scene(); }
    void frames(long count) { stage_->frames(count); }
    // Whole frames of 1/30 s that cover `seconds`.
    static long framesFor(double seconds);

private:
    std::unique_ptr<HeadlessStage> stage_;
    long baseline_ = 0;
};
