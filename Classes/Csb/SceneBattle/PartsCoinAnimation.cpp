#include "Csb/SceneBattle/PartsCoinAnimation.h"

#include <cstdio>
#include <string>

#include "Common/GameAssert.h"
#include "Common/KeptNodes.h"
#include "Common/Random.h"
#include "Common/BattleLimits.h"
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"
#include "Csb/SceneBattle/PartsCoinAnimationReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Sprite.h"

namespace {
// Made once: every hit pops a coin.
const std::string kTimeline = PartsCoinAnimation::kTimelineName;

// Animations whose enemy left, the coins of a whole wave and then some: every wave's enemies load
// a set, and loading them is most of what fielding a wave allocates.
using Waiting =
    KeptNodes<PartsCoinAnimation, 2 * BattleLimits::kMaxWaveSize * PartsBattleEnemyObject::kCoinAnimations>;
}  // namespace

PartsCoinAnimation* PartsCoinAnimation::create() {
    auto* c = new PartsCoinAnimation();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsCoinAnimation* PartsCoinAnimation::createNode() {
    if (PartsCoinAnimation* c = Waiting::take()) {
        // Its last enemy moved it by where that one's figure stood.
        c->setPosition(c->layoutPosition_);
        return c;
    }
    PartsCoinAnimationReader::registerReader();
    auto* c = dynamic_cast<PartsCoinAnimation*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (c)
        c->layoutPosition_ = c->getPosition();
    else
        GAME_ASSERT_REPORT();
    return c;
}

void PartsCoinAnimation::removeAllWaiting() {
    Waiting::clear();
}

void PartsCoinAnimation::leave() {
    // A pop still under way ends with its enemy.
    if (!isAvailable) {
        removeFromParent();
        return;
    }
    Waiting::keep(this);
}

PartsCoinAnimation::~PartsCoinAnimation() {
    if (coin_) coin_->release();
}

void PartsCoinAnimation::onAssignMemberVariable() {
    for (int i = 0; i < kPopCount; ++i) {
        char name[32];
        snprintf(name, sizeof name, "coin_pop_%d", i);
        pops_[i] = getChildByName(name);
        if (pops_[i])
            pops_[i]->setVisible(false);
        else
            GAME_ASSERT_REPORT();
    }
    coin_ = engine::Sprite::create(kCoinPicture);
    if (coin_)
        coin_->retain();
    else
        GAME_ASSERT_REPORT();
}

engine::Node* PartsCoinAnimation::getPop(int index) const {
    return index >= 0 && index < kPopCount ? pops_[index] : nullptr;
}

void PartsCoinAnimation::show() {
    engine::Node* pop = pops_[Random::lrand48() % kPopCount];
    engine::Node* holder = pop ? pop->getChildByName("Node") : nullptr;
    if (!holder || !coin_) {
        GAME_ASSERT_REPORT();
        return;
    }
    isAvailable = false;
    // A new play cancels the last one's end, so its pop is put away here.
    if (shown_) shown_->setVisible(false);
    shown_ = pop;
    pop->setVisible(true);
    coin_->removeFromParent();
    holder->addChild(coin_);
    startAnimation(kTimeline, [this, pop] { finish(pop); });
}

void PartsCoinAnimation::finish(engine::Node* pop) {
    pop->setVisible(false);
    shown_ = nullptr;
    if (coin_) coin_->removeFromParent();
    isAvailable = true;
}
