#pragma once

#include <cstdint>
#include <memory>

#include "support/GameDataFixture.h"

class HeadlessStage;
namespace engine {
class Node;
}

// Real databases, a headless stage and a wall clock that moves only when a test says so.
class CoinsFixture : public GameDataFixture {
protected:
    static constexpr int64_t kStartTime = 1700000000;

    CoinsFixture();
    ~CoinsFixture() override;

    void SetUp() override;
    void TearDown() override;

    // Moves the wall clock, then runs one second of frames so the buttons' checks see it.
    void advanceClockTo(int64_t time);
    void frames(long count);
    void seconds(double s);
    engine::Node* scene() const;

    static int storedCoin();
    static int storedRecord(int type);

    int64_t now_ = kStartTime;
    std::unique_ptr<HeadlessStage> stage_;
};
