/*
 * Checks the game's wrappers around ss::Player, from a plain animation node up to characters and
 * skill effects. A master id leads to a file name, and the file name followed by the change-parts
 * set number forms the data key that the wrapped player is bound to. Tests attach a wrapper to the
 * headless stage, load it by id and advance it with frames(), so the moment a callback fires can
 * be stated as an exact frame count. Failures are observed through return values, error counts and
 * callbacks that still arrive.
 */
#include <functional>
#include <string>
#include <vector>

#include "Csb/Common/PartsCharacter.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/PartsSkillEffect.h"
#include "WrapperFixture.h"

namespace {

// Animations of the fixture files, their change-parts sets, two characters and effects.
const char* const kRows = R"SQL(
INSERT INTO m_ssplayer (id, file_name, width, height) VALUES
  (9001, 'fx_walker', 100, 120), (9002, 'fx_blade', 80, 90), (9003, 'fx_burst', 60, 60),
  (9004, 'fx_machine', 200, 300), (9005, 'fx_absent', 10, 10);
INSERT INTO m_ssplayer_change_parts (id, part_image, replace_image) VALUES
  (3, 'fx_walker_hat.png', 'fx_hat_red.png'),
  (4, '', ''), (4, 'fx_walker_hat.png', 'fx_hat_blue.png'),
  (5, 'fx_walker_hat.png', ''),
  (6, 'fx_walker_cape.png', 'fx_hat_red.png'), (6, 'fx_walker_hat.png', 'fx_hat_blue.png'),
  (7, 'fx_walker_hat.png', 'fx_absent.png'),
  (9105, 'capsule_1.png', 'fx_hat_red.png');
INSERT INTO m_character (id, number, element, name, text, ssplayer_id, change_parts_id, hp, attack, defense, speed,
                         rarity) VALUES
  (9001, 9001, 0, 'Walker', 'w', 9001, 3, 10, 10, 10, 1.0, 1),
  (9002, 9002, 0, 'Blade', 'b', 9002, 0, 10, 10, 10, 1.0, 1);
INSERT INTO m_effect (id, ssplayer_id, name, position) VALUES
  (9001, 9003, 'burst', 0), (9002, 9005, 'absent', 0), (9003, 9004, 'no show', 0);
)SQL";

class WrapperTest : public WrapperFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because it prepares the game data that execMaster
        // then extends.
        WrapperFixture::SetUp();
        execMaster(kRows);
    }

    // Returns the node in its own type, so a test can create it, attach it and keep a typed
    // pointer in one statement.
    template <typename T>
    T* add(T* node) {
        scene()->addChild(node);
        return node;
    }

    // Needs a figure whose load has succeeded: getPlayer() is null until then, and the result is
    // used unchecked.
    static std::string hatOf(const PartsSSPlayer* figure) {
        return pictureOf(figure->getPlayer()->getPartSprite("fx_walker_hat"));
    }
};

TEST_F(WrapperTest, EachChangePartsSetIsDataOfItsOwn) {
    // The loading order matters. Red, plain, blue and red again all use one file, so a swap that
    // leaked from one set into the shared data would show in a figure with another set.
    PartsSSPlayer* red = add(PartsSSPlayer::create());
    ASSERT_TRUE(red->setSSPlayerId(9001, 3));
    PartsSSPlayer* plain = add(PartsSSPlayer::create());
    ASSERT_TRUE(plain->setSSPlayerId(9001, 0));
    PartsSSPlayer* blue = add(PartsSSPlayer::create());
    ASSERT_TRUE(blue->setSSPlayerId(9001, 4));
    PartsSSPlayer* redAgain = add(PartsSSPlayer::create());
    ASSERT_TRUE(redAgain->setSSPlayerId(9001, 3));
    frames(2);

    // The key is the file name plus the set number: fx_walker with set 3 gives fx_walker3, and
    // with no set, 0, it gives fx_walker0.
    EXPECT_EQ(red->getDataKey(), "fx_walker3");
    EXPECT_EQ(plain->getDataKey(), "fx_walker0");
    EXPECT_EQ(hatOf(red), "fx_hat_red.png");
    EXPECT_EQ(hatOf(plain), "fx_walker_hat.png") << "set 3 does not leak into the plain animation";
    EXPECT_EQ(hatOf(blue), "fx_hat_blue.png");
    EXPECT_EQ(hatOf(redAgain), "fx_hat_red.png") << "set 4 does not leak into set 3";
    EXPECT_EQ(red->getPlayer()->getParent(), red);
}

TEST_F(WrapperTest, ChangeRowsAreSkippedOrReported) {
    struct Case {
        int set;
        const char* hat;
        int reports;
    };
    const Case cases[] = {
        {4, "fx_hat_blue.png", 0},    // a row with empty images is skipped
        {5, "fx_walker_hat.png", 0},  // so is one without a replacement
        {6, "fx_hat_blue.png", 1},    // an unknown part is reported; the next row still applies
        {7, "fx_walker_hat.png", 1},  // a missing replacement picture is reported
    };
    for (const Case& c : cases) {
        // The error count keeps growing over the loop, so the value before the load is subtracted
        // to get the reports of this set alone.
        const int before = errorCount("function:changeParts");
        PartsSSPlayer* figure = add(PartsSSPlayer::create());
        // A bad row in the set is no reason to fail the load. Even sets 6 and 7, which cause a
        // report, return true and leave a figure that can be drawn.
        EXPECT_TRUE(figure->setSSPlayerId(9001, c.set)) << "set " << c.set;
        EXPECT_EQ(hatOf(figure), c.hat) << "set " << c.set;
        EXPECT_EQ(errorCount("function:changeParts") - before, c.reports) << "set " << c.set;
    }
}

TEST_F(WrapperTest, AFailedLoadLeavesTheWrapperAsItWas) {
    PartsSSPlayer* fresh = add(PartsSSPlayer::create());
    // Two different failures: the first id has no row at all, the second has a row whose file does
    // not exist. Both must leave player, key and size unset.
    EXPECT_FALSE(fresh->setSSPlayerId(424242, 0));
    EXPECT_FALSE(fresh->setSSPlayerId(9005, 0)) << "the row's file is missing";
    EXPECT_EQ(fresh->getPlayer(), nullptr);
    EXPECT_EQ(fresh->getDataKey(), "");
    EXPECT_EQ(fresh->getWidth(), 0.0f);

    PartsSSPlayer* loaded = add(PartsSSPlayer::create());
    ASSERT_TRUE(loaded->setSSPlayerId(9001, 0));
    ss::Player* player = loaded->getPlayer();
    EXPECT_FALSE(loaded->setSSPlayerId(9005, 0));
    EXPECT_EQ(loaded->getDataKey(), "fx_walker0");
    EXPECT_EQ(loaded->getPlayer(), player);
    // Row 9005 says width 10, so 100 shows that the failed load did not take over the size of the
    // new row either.
    EXPECT_EQ(loaded->getWidth(), 100.0f);

    // A second load reuses the player.
    ASSERT_TRUE(loaded->setSSPlayerId(9002, 0));
    // Callers may hold the pointer from getPlayer() across loads. The child count confirms that no
    // second player was added beside it.
    EXPECT_EQ(loaded->getPlayer(), player);
    EXPECT_EQ(loaded->getChildrenCount(), 1u);
    EXPECT_EQ(player->getDataKey(), "fx_blade0");
}

TEST_F(WrapperTest, SizeEndCallbackAndPause) {
    PartsSSPlayer* figure = add(PartsSSPlayer::create());
    ASSERT_TRUE(figure->setSSPlayerId(9001, 0));
    EXPECT_EQ(figure->getWidth(), 100.0f);
    EXPECT_EQ(figure->getHeight(), 120.0f);
    figure->getPlayer()->setScale(0.9f);
    figure->setScale(2.0f);
    // 100 times the player's 0.9 is 90, and 120 times 0.9 is 108. Counting the wrapper's own scale
    // of 2 as well would give 180 and 216.
    EXPECT_FLOAT_EQ(figure->getWidth(), 90.0f) << "only the player's scale counts";
    EXPECT_FLOAT_EQ(figure->getHeight(), 108.0f);

    std::vector<PartsSSPlayer*> ended;
    figure->setEndCallback([&ended](PartsSSPlayer* p) { ended.push_back(p); });
    figure->getPlayer()->play("stay/anime_1", 1, 0);
    frames(3);
    // Passing true halts the motion and false lets it go on: after 20 halted frames the player is
    // still at frame 3.
    figure->setAnimation(true);
    frames(20);
    EXPECT_EQ(figure->getPlayer()->getFrameNo(), 3);
    figure->setAnimation(false);
    // The motion lasts 10 frames: 3 before the halt, then 6 and 1 after it. The halted frames do
    // not count towards the end.
    frames(6);
    EXPECT_TRUE(ended.empty());
    frames(1);
    EXPECT_EQ(ended, std::vector<PartsSSPlayer*>{figure});
}

TEST_F(WrapperTest, CharacterStandsAndAttacks) {
    PartsCharacter* walker = add(PartsCharacter::create());
    ASSERT_TRUE(walker->initCharacter(9001));
    EXPECT_EQ(walker->getDataKey(), "fx_walker3") << "the character's own change-parts set";
    ss::Player* player = walker->getPlayer();
    EXPECT_EQ(player->getPlayAnimeName(), "stay/anime_1");
    // Two and a half passes of the 10-frame standing motion, so one that played only once would
    // have stopped.
    frames(25);
    EXPECT_TRUE(player->isPlaying()) << "standing loops";

    int ends = 0;
    // Giving a callback makes the motion play a single time. The attack has 30 frames, hence no
    // call after 29 and one call after the next.
    ASSERT_TRUE(walker->doAction(PartsCharacter::ATTACK, [&ends](ss::Player*) { ++ends; }));
    EXPECT_EQ(player->getPlayAnimeName(), "attack/anime_1");
    frames(29);
    EXPECT_EQ(ends, 0);
    frames(1);
    EXPECT_EQ(ends, 1) << "once, then the callback";

    ASSERT_TRUE(walker->doAction(PartsCharacter::ATTACK));
    frames(100);
    EXPECT_TRUE(player->isPlaying()) << "without a callback it loops";
    // Over three passes of the attack have gone by, and the callback of the earlier action was not
    // called again, so a new action drops the old callback.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(walker->doAction(PartsCharacter::ATTACK_2)) << "the data has no second attack";

    struct Name {
        int action;
        const char* motion;
    };
    // Values that are no known action, here 7 and -1, fall back to standing. The name comes from
    // the action alone, which is why the second attack has one although the walker's data lacks
    // that motion.
    for (const Name n : {Name{0, "stay/anime_1"}, Name{1, "attack/anime_1"}, Name{2, "attack_2/anime_1"},
                         Name{7, "stay/anime_1"}, Name{-1, "stay/anime_1"}}) {
        EXPECT_EQ(PartsCharacter::getAnimeName(static_cast<PartsCharacter::ACTION_TYPE>(n.action)), n.motion)
            << n.action;
    }
}

TEST_F(WrapperTest, TapAttackStartsAThirdOfTheWayIn) {
    struct Case {
        int character;
        int attackFrames;
        int startFrame;
    };
    // The start frame is the frame count divided by 3 and rounded down: 30 gives 10, and 31 also
    // gives 10, not 11. That leaves 20 and 21 frames to play before the callback is due.
    for (const Case c : {Case{9001, 30, 10}, Case{9002, 31, 10}}) {
        PartsCharacter* figure = add(PartsCharacter::create());
        ASSERT_TRUE(figure->initCharacter(c.character));
        int ends = 0;
        ASSERT_TRUE(figure->doActionAtk([&ends](ss::Player*) { ++ends; }));
        // Read before any frame has run, so the start position must be set by the call itself.
        EXPECT_EQ(figure->getPlayer()->getFrameNo(), c.startFrame) << c.character;
        const int remaining = c.attackFrames - c.startFrame;
        frames(remaining - 1);
        EXPECT_EQ(ends, 0) << c.character;
        frames(1);
        EXPECT_EQ(ends, 1) << c.character;

        ASSERT_TRUE(figure->doActionAtk());
        frames(2 * c.attackFrames);
        EXPECT_TRUE(figure->getPlayer()->isPlaying()) << "without a callback it loops";
        figure->removeFromParent();
    }
}

TEST_F(WrapperTest, RequestsWithoutAnAnimationAreReported) {
    PartsCharacter* figure = add(PartsCharacter::create());
    EXPECT_FALSE(figure->doAction(PartsCharacter::STAY, [](ss::Player*) {}));
    // The trailing word matters: without it the pattern would also match reports from doActionAtk,
    // whose name begins the same way.
    EXPECT_EQ(errorCount("function:doAction line"), 1);
    EXPECT_FALSE(figure->doActionAtk());
    EXPECT_EQ(errorCount("function:doActionAtk line"), 1);
    EXPECT_FALSE(figure->initCharacter(424242));
    EXPECT_EQ(errorCount("function:initCharacter line"), 1);
    EXPECT_EQ(figure->getPlayer(), nullptr);
    // Runs the figure with no player inside, as updating an empty one must be possible too.
    frames(2);
}

TEST_F(WrapperTest, SkillEffectCallsBackThenLeaves) {
    // A holder of its own makes the child count speak for the effect alone, apart from other nodes
    // in the scene.
    engine::Node* holder = add(engine::Node::create());
    PartsSkillEffect* effect = PartsSkillEffect::create();
    holder->addChild(effect);
    // Records at each call whether the effect was still attached, so the vector gives both the
    // number of calls and their order relative to the removal.
    std::vector<bool> attachedAtCallback;
    ASSERT_TRUE(
        effect->initEffect(9001, [&] { attachedAtCallback.push_back(effect->getParent() == holder); }));
    frames(5);
    EXPECT_TRUE(attachedAtCallback.empty());
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    frames(1);
    EXPECT_EQ(attachedAtCallback, std::vector<bool>{true}) << "called once, before it leaves";
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    frames(10);
    EXPECT_EQ(attachedAtCallback.size(), 1u);
}

TEST_F(WrapperTest, AFinishedSkillEffectIsReusedOnlyForWhatItCanShow) {
    engine::Node* holder = add(engine::Node::create());
    int calls = 0;
    PartsSkillEffect* first = PartsSkillEffect::createEffect(9001, [&calls] { ++calls; });
    holder->addChild(first);
    // The show lasts 6 frames. When it is over the effect leaves the holder and waits to be handed
    // out again.
    frames(6);
    ASSERT_EQ(calls, 1);
    PartsSkillEffect* again = PartsSkillEffect::createEffect(9001, [&calls] { ++calls; });
    EXPECT_EQ(again, first) << "the finished effect is reused";
    holder->addChild(again);
    // A reused effect that kept its old position would call back sooner. Five silent frames show
    // that it begins at the first frame again.
    frames(5);
    EXPECT_EQ(calls, 1) << "it plays from the start";
    frames(1);
    EXPECT_EQ(calls, 2);
    // Never handed out for an animation it does not hold: another effect is made for that one.
    PartsSkillEffect* other = PartsSkillEffect::createEffect(9003, [&calls] { ++calls; });
    EXPECT_NE(other, first);
    holder->addChild(other);
    // Effect 9003 leads to fx_machine, which has no show motion, so the callback arrives on the
    // next frame without anything having been played.
    frames(1);
    EXPECT_EQ(calls, 3) << "the other one reports its failed play";
    // Told to show another animation, it loads that one: here one without a show.
    PartsSkillEffect* told = PartsSkillEffect::createEffect(9001, nullptr);
    ASSERT_EQ(told, first);
    holder->addChild(told);
    EXPECT_FALSE(told->initEffect(9003, [&calls] { ++calls; }));
    frames(1);
    EXPECT_EQ(calls, 4) << "it reports the failed play instead of showing the old animation";
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // Waiting effects are kept by the class and not by the holder, so they are dropped here to
    // keep them out of later tests.
    PartsSkillEffect::removeAllWaiting();
}

TEST_F(WrapperTest, SkillEffectThatCannotPlayStillCallsBack) {
    struct Case {
        int effect;
        const char* why;
    };
    for (const Case c :
         {Case{424242, "no effect row"}, Case{9002, "no animation file"}, Case{9003, "no show motion"}}) {
        engine::Node* holder = add(engine::Node::create());
        PartsSkillEffect* effect = PartsSkillEffect::create();
        holder->addChild(effect);
        int calls = 0;
        EXPECT_FALSE(effect->initEffect(c.effect, [&calls] { ++calls; })) << c.why;
        // The callback must wait for a later frame: a caller may not be ready for it while
        // initEffect is still running.
        EXPECT_EQ(calls, 0) << c.why << ": not from inside initEffect";
        // One frame is enough for the postponed call; the second would reveal a repeated one.
        frames(2);
        EXPECT_EQ(calls, 1) << c.why;
        EXPECT_EQ(holder->getChildrenCount(), 0u) << c.why;
    }
}

// The eleven-draw machine re-binds itself to another change-parts set from its own user-data
// events; the motion must carry on through each swap.
TEST_F(WrapperTest, RebindingFromAUserDataEventKeepsTheMotion) {
    PartsSSPlayer* machine = add(PartsSSPlayer::create());
    ASSERT_TRUE(machine->setSSPlayerId(9004, 0));
    std::vector<std::string> capsules;
    machine->getPlayer()->setUserDataCallback([&](ss::Player*, const ss::UserData& u) {
        // Set 9105 swaps the capsule picture and 0 returns to the plain data, so the two events
        // bind two different keys in turn.
        machine->setSSPlayerId(9004, u.str == "CHANGE_CAPSULE_1" ? 9105 : 0);
        // Read inside the same event, with no frame in between: the new picture must be in place
        // as soon as the rebinding returns.
        capsules.push_back(pictureOf(machine->getPlayer()->getPartSprite("capsule_1")));
    });
    int ends = 0;
    machine->setEndCallback([&ends](PartsSSPlayer*) { ++ends; });
    machine->getPlayer()->play("gacha_1/anime_1", 1, 0);
    // The motion ends on frame 12, as 11 plus 1. A restart at one of the events would push the end
    // past that frame.
    frames(11);
    EXPECT_EQ(capsules, (std::vector<std::string>{"fx_hat_red.png", "fx_capsule.png"}));
    EXPECT_EQ(ends, 0);
    frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(machine->getDataKey(), "fx_machine0");
}

}  // namespace
