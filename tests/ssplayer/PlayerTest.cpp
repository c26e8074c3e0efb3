#include <string>
#include <vector>

#include "KitFixture.h"

namespace {

// fx_walker: "stay/anime_1" 10 frames at 30 fps with STEP_L at 3 and STEP_R at 7; "attack/anime_1"
// 30 frames with START at 0, HIT at 10 and END at 29; "slow/anime_1" 4 frames at 10 fps;
// "quick/anime_1" 12 frames at 30 fps. The director steps 1/30 s, so one frame at 30 fps per step.
class PlayerTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        player_ = addPlayer("walker", "fx_walker.ssbp");
        player_->setPlayEndCallback([this](ss::Player*) { ends_.push_back(tick_); });
        player_->setUserDataCallback([this](ss::Player*, const ss::UserData& u) {
            events_.push_back(u.str + "@" + std::to_string(tick_) + ":" + std::to_string(u.frameNo));
        });
    }

    // Steps one frame at a time, so callbacks know the step they ran in.
    void step(int count) {
        for (int i = 0; i < count; ++i) {
            ++tick_;
            frames(1);
        }
    }

    ss::Player* player_ = nullptr;
    int tick_ = 0;
    std::vector<int> ends_;
    std::vector<std::string> events_;
};

TEST_F(PlayerTest, FiniteLoopsEndOnceAfterTheirLastFrame) {
    struct Case {
        int loop;
        int endTick;  // 0: never ends
    };
    for (const Case c : {Case{1, 10}, Case{3, 30}, Case{0, 0}, Case{-2, 0}}) {
        tick_ = 0;
        ends_.clear();
        ASSERT_TRUE(player_->play("stay/anime_1", c.loop, 0));
        if (c.endTick == 0) {
            step(95);
            EXPECT_TRUE(ends_.empty()) << "loop " << c.loop;
            EXPECT_TRUE(player_->isPlaying()) << "loop " << c.loop;
            continue;
        }
        step(c.endTick - 1);
        EXPECT_TRUE(ends_.empty()) << "loop " << c.loop;
        EXPECT_TRUE(player_->isPlaying());
        step(20);
        EXPECT_EQ(ends_, std::vector<int>{c.endTick}) << "loop " << c.loop;
        EXPECT_FALSE(player_->isPlaying());
        EXPECT_EQ(player_->getFrameNo(), 9) << "the last frame stays shown";
    }
}

TEST_F(PlayerTest, UserDataFiresAtItsFrameInEveryPass) {
    player_->play("stay/anime_1", 2, 0);
    step(25);
    EXPECT_EQ(events_, (std::vector<std::string>{"STEP_L@3:3", "STEP_R@7:7", "STEP_L@13:3", "STEP_R@17:7"}));
    EXPECT_EQ(ends_, std::vector<int>{20});
}

TEST_F(PlayerTest, StartFrameSkipsTheFirstPassOnly) {
    player_->play("attack/anime_1", 2, 10);
    EXPECT_EQ(player_->getFrameNo(), 10);
    step(55);
    // The first pass starts at frame 10 (its events fire on the first step); the second from 0.
    EXPECT_EQ(events_,
              (std::vector<std::string>{"HIT@1:10", "END@19:29", "START@20:0", "HIT@30:10", "END@49:29"}));
    EXPECT_EQ(ends_, std::vector<int>{50});

    // A start frame past the motion shows its last frame.
    tick_ = 0;
    ends_.clear();
    player_->play("attack/anime_1", 1, 99);
    EXPECT_EQ(player_->getFrameNo(), 29);
    step(2);
    EXPECT_EQ(ends_, std::vector<int>{1});
}

TEST_F(PlayerTest, FramesAdvanceAtTheMotionRateTimesTheStep) {
    struct Case {
        const char* motion;
        float step;
        int endTick;
    };
    const Case cases[] = {
        {"stay/anime_1", 1.0f, 10},  // 10 frames at 30 fps
        {"slow/anime_1", 1.0f, 12},  // 4 frames at 10 fps: three steps a frame
        {"stay/anime_1", 2.0f, 5},  {"stay/anime_1", 0.5f, 20},
        {"quick/anime_1", 1.5f, 8},  // the speed the capsule opening plays at
    };
    for (const Case& c : cases) {
        tick_ = 0;
        ends_.clear();
        player_->setStep(c.step);
        player_->play(c.motion, 1, 0);
        step(c.endTick - 1);
        EXPECT_TRUE(ends_.empty()) << c.motion << " x" << c.step;
        step(1);
        EXPECT_EQ(ends_, std::vector<int>{c.endTick}) << c.motion << " x" << c.step;
    }
    player_->setStep(0.0f);
    player_->play("stay/anime_1", 1, 2);
    step(40);
    EXPECT_EQ(player_->getFrameNo(), 2) << "a zero step holds the frame";
}

TEST_F(PlayerTest, PauseHoldsFrameAndEventsUntilResumed) {
    player_->play("stay/anime_1", 1, 0);
    step(4);
    EXPECT_EQ(player_->getFrameNo(), 4);
    player_->animePause();
    step(20);
    EXPECT_EQ(player_->getFrameNo(), 4);
    EXPECT_EQ(events_, std::vector<std::string>{"STEP_L@3:3"});
    player_->animeResume();
    step(10);
    EXPECT_EQ(events_, (std::vector<std::string>{"STEP_L@3:3", "STEP_R@27:7"}));
    EXPECT_EQ(ends_, std::vector<int>{30});
}

TEST_F(PlayerTest, PartsFollowKeyFramesTintAndAlpha) {
    engine::Sprite* body = player_->getPartSprite("fx_walker_body");
    engine::Sprite* hat = player_->getPartSprite("fx_walker_hat");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(player_->getPartSprite("nothing"), nullptr);
    EXPECT_EQ(pictureOf(body), "fx_walker_body.png");
    EXPECT_EQ(body->getContentSize().width, 40.0f);
    EXPECT_EQ(body->getParent(), player_);

    player_->play("stay/anime_1", 0, 0);
    struct At {
        int tick;
        float bodyY;
    };
    int done = 0;
    for (const At a : {At{0, 30}, At{2, 34}, At{5, 40}, At{7, 35}, At{10, 30}, At{12, 34}}) {
        step(a.tick - done);
        done = a.tick;
        EXPECT_FLOAT_EQ(body->getPositionY(), a.bodyY) << "tick " << a.tick;
        EXPECT_FLOAT_EQ(hat->getPositionY(), 70.0f) << "a part without a track keeps its rest pose";
    }

    player_->play("attack/anime_1", 0, 5);
    EXPECT_FLOAT_EQ(hat->getRotation(), 45.0f);
    EXPECT_EQ(hat->getOpacity(), 191);  // alpha 0.75
    EXPECT_FLOAT_EQ(hat->getPositionY(), 70.0f) << "a key frame without a position keeps the part's";
    player_->setAlpha(128);
    player_->setColor(128, 64, 255);
    EXPECT_EQ(hat->getDisplayedOpacity(), 96);  // 191 x 128 / 255
    EXPECT_EQ(body->getDisplayedOpacity(), 128);
    EXPECT_EQ(body->getDisplayedColor(), engine::Color3B(128, 64, 255));
}

TEST_F(PlayerTest, CallbacksMayReplayOrRemoveThePlayer) {
    // Each end starts the motion again, as character cells do.
    player_->setPlayEndCallback([this](ss::Player* p) {
        ends_.push_back(tick_);
        p->play("stay/anime_1", 1, 0);
    });
    player_->play("stay/anime_1", 1, 0);
    step(35);
    EXPECT_EQ(ends_, (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(player_->isPlaying());

    // A new play from a user-data callback drops the old motion's remaining events.
    events_.clear();
    player_->setUserDataCallback([this](ss::Player* p, const ss::UserData& u) {
        events_.push_back(u.str);
        if (u.str == "HIT") p->play("stay/anime_1", 0, 0);
    });
    player_->play("attack/anime_1", 1, 0);
    step(19);
    EXPECT_EQ(events_, (std::vector<std::string>{"START", "HIT", "STEP_L", "STEP_R"}));

    // The player leaves the scene from its own callback; the fixture checks it was freed.
    player_->setPlayEndCallback([](ss::Player* p) { p->removeFromParent(); });
    player_->play("stay/anime_1", 1, 0);
    step(12);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(PlayerTest, RefusesWhatItCannotPlay) {
    ss::Player* empty = ss::Player::create();
    scene_->addChild(empty);
    EXPECT_FALSE(empty->play("stay/anime_1", 1, 0)) << "no data";
    EXPECT_FALSE(empty->isExistAnime("stay/anime_1"));
    EXPECT_FALSE(empty->setData("never registered"));
    EXPECT_EQ(empty->getDataKey(), "");
    frames(3);

    player_->play("stay/anime_1", 1, 0);
    step(2);
    EXPECT_FALSE(player_->play("walk/anime_1", 1, 0));
    EXPECT_EQ(player_->getPlayAnimeName(), "stay/anime_1") << "the current play goes on";
    step(8);
    EXPECT_EQ(ends_, std::vector<int>{10});
    EXPECT_TRUE(player_->isExistAnime("attack/anime_1"));
    EXPECT_FALSE(player_->isExistAnime("attack_2/anime_1"));
    EXPECT_EQ(player_->getMaxFrame(), 10);
    EXPECT_GE(errorCount("walk/anime_1"), 1);
}

}  // namespace
