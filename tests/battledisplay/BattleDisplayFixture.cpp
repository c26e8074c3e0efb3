#include "battledisplay/BattleDisplayFixture.h"

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/ui/TextureCache.h"

void BattleDisplayFixture::SetUp() {
    // Cached pictures are engine objects too; start and end without any.
    engine::TextureCache::getInstance()->removeAllTextures();
    baseline_ = engine::Ref::liveObjects();
    stage_ = std::make_unique<HeadlessStage>();
}

void BattleDisplayFixture::TearDown() {
    stage_.reset();
    engine::TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(engine::Ref::liveObjects(), baseline_) << "engine objects leaked";
}

long BattleDisplayFixture::framesFor(double seconds) {
    return std::lround(std::ceil(seconds * 30.0 - 1e-6));
}
