#pragma once

#include <array>

#include "Common/PartsAnimation.h"

namespace engine {
class Sprite;
}

// Coins popping out of an enemy ("PartsCoinAnimation.csb", pops "coin_pop_0" to "coin_pop_11",
// each with a "Node" that carries the coin). An enemy keeps a few and reuses the available ones.
class PartsCoinAnimation : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsCoinAnimation.csb";
    static constexpr const char* kTimelineName = "PartsCoinAnimation";
    static constexpr const char* kCoinPicture = "icon_coin.png";
    static constexpr int kPopCount = 12;

    static PartsCoinAnimation* create();
    // Loads a new animation (its reader registered first); null when that fails.
    static PartsCoinAnimation* createNode();
    ~PartsCoinAnimation() override;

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
    engine::Sprite* coin_ = nullptr;  // retained for the node's lifetime
};
