#pragma once

#include <array>

#include "Common/PartsAnimation.h"
#include "engine/base/Vec2.h"

namespace engine {
class Sprite;
}

// Coins popping out of an enemy ("PartsCoinAnimation.csb", pops "coin_pop_0" to "coin_pop_11",
// each with a "Node" that carries the coin). An enemy keeps a few and reuses the available ones;
// those of an enemy that leaves wait for the next enemy.
class PartsCoinAnimation : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsCoinAnimation.csb";
    static constexpr const char* kTimelineName = "PartsCoinAnimation";
    static constexpr const char* kCoinPicture = "icon_coin.png";
    static constexpr int kPopCount = 12;

    static PartsCoinAnimation* create();
    // An available animation left by an enemy, or a new one from the layout (its reader
    // registered first); null when that fails.
    static PartsCoinAnimation* createNode();
    // Lets go of the animations waiting for an enemy (tests that count engine objects).
    static void removeAllWaiting();
    ~PartsCoinAnimation() override;

    // Leaves its enemy; an available one waits for the next enemy.
    void leave();

    void onAssignMemberVariable() override;

    // One pop at random plays once; the node is available again at its end.
    void show();

    engine::Node* getPop(int index) const;
    engine::Sprite* getCoin() const { return coin_; }

    bool isAvailable = true;

protected:
    PartsCoinAnimation() = default;

private:
    void finish(engine::Node* pop);

    std::array<engine::Node*, kPopCount> pops_{};
    engine::Node* shown_ = nullptr;
    engine::Vec2 layoutPosition_;
    engine::Sprite* coin_ = nullptr;  // retained for the node's lifetime
};
