/*
 * Finds engine objects leaked by a display test by comparing the number alive before and after it.
 * The baseline is taken once the caches are empty and before the stage exists, so TearDown() has
 * to drop the stage and empty the same caches before it compares.
 */
#include "battledisplay/BattleDisplayFixture.h"

#include <cmath>

#include "Csb/SceneBattle/BattleObjectDisplay.h"
#include "Csb/SceneBattle/PartsCoinAnimation.h"
#include "Csb/SceneBattle/PartsDamage.h"
#include "Csb/SceneBattle/PartsLogLabel.h"
#include "Csb/SceneBattle/PartsSkillEffect.h"
#include "engine/base/Ref.h"
#include "engine/ui/TextureCache.h"

void BattleDisplayFixture::SetUp() {
    // Cached pictures and labels kept for reuse are engine objects too; start and end without any.
    engine::TextureCache::getInstance()->removeAllTextures();
    PartsCoinAnimation::removeAllWaiting();
    PartsDamage::removeAllWaiting();
    PartsLogLabel::removeAllWaiting();
    PartsSkillEffect::removeAllWaiting();
    BattleObjectDisplay::removeAllWaitingEffects();
    baseline_ = engine::Ref::liveObjects();
    stage_ = std::make_unique<HeadlessStage>();
}

void BattleDisplayFixture::TearDown() {
    stage_.reset();
    PartsCoinAnimation::removeAllWaiting();
    PartsDamage::removeAllWaiting();
    PartsLogLabel::removeAllWaiting();
    PartsSkillEffect::removeAllWaiting();
    BattleObjectDisplay::removeAllWaitingEffects();
    engine::TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(engine::Ref::liveObjects(), baseline_) << "engine objects leaked";
}

// Rounds up to whole frames: 0.25 s is 7.5 frames and gives 8. Taking off 1e-6 keeps a product
// that lands just above a whole number from gaining a frame.
long BattleDisplayFixture::framesFor(double seconds) {
    return std::lround(std::ceil(seconds * 30.0 - 1e-6));
}
