/*
 * Exercises the registry that keeps animation data under string keys, and the players that draw
 * from it. The tests register fixture files, bind players to the keys, advance time with frames()
 * and read the outcome back from part sprites, callbacks and error counts. File data is shared
 * between keys while picture swaps belong to one key, so a swap test needs two keys on the same
 * file. A key has to be registered before a swap, a lookup or a binding on it can succeed.
 */
#include <string>

#include "KitFixture.h"
#include "Library/SSPlayer/AnimationData.h"
#include "Library/SSPlayer/DataSet.h"

namespace {

using ResourceManagerTest = KitFixture;

engine::Texture2D* picture(const std::string& name) {
    return engine::TextureCache::getInstance()->addImage(name);
}

TEST_F(ResourceManagerTest, RegistersFilesUnderKeysAndRefusesBadOnes) {
    // A refused file must not occupy its key: both bad files fail under k, and the same key then
    // accepts a good one.
    EXPECT_FALSE(registry()->addDataWithKey("k", "fx_absent.ssbp"));
    EXPECT_EQ(errorCount("fx_absent.ssbp"), 1);
    EXPECT_FALSE(registry()->addDataWithKey("k", "fx_broken.ssbp"));
    EXPECT_EQ(errorCount("not JSON"), 1);
    EXPECT_FALSE(registry()->isDataKeyExists("k"));

    ASSERT_TRUE(registry()->addDataWithKey("k", "fx_walker.ssbp"));
    EXPECT_TRUE(registry()->addDataWithKey("k", "fx_walker.ssbp")) << "the same file again";
    EXPECT_FALSE(registry()->addDataWithKey("k", "fx_blade.ssbp")) << "a key holds one file";
    // Read after the refusal on purpose: the width must still be that of the first file, untouched
    // by the refused one.
    EXPECT_EQ(registry()->findData("k")->getData().width, 100.0f);

    struct Frames {
        const char* key;
        const char* motion;
        int frames;
    };
    // The same motion name gives 30 frames under k and 31 under b, so the answer depends on key
    // and motion together. An unknown motion or an unknown key gives 0.
    ASSERT_TRUE(registry()->addDataWithKey("b", "fx_blade.ssbp"));
    for (const Frames f : {Frames{"k", "attack/anime_1", 30}, Frames{"b", "attack/anime_1", 31},
                           Frames{"k", "slow/anime_1", 4}, Frames{"k", "attack_2/anime_1", 0},
                           Frames{"nobody", "attack/anime_1", 0}}) {
        EXPECT_EQ(registry()->getMaxFrame(f.key, f.motion), f.frames) << f.key << " " << f.motion;
    }
}

TEST_F(ResourceManagerTest, PictureSwapsBelongToOneKey) {
    ss::Player* plain = addPlayer("fx_walker0", "fx_walker.ssbp");
    ss::Player* red = addPlayer("fx_walker3", "fx_walker.ssbp");
    // Addresses are compared, since equal contents would also pass if the file had been loaded
    // twice.
    EXPECT_EQ(&registry()->findData("fx_walker0")->getData(), &registry()->findData("fx_walker3")->getData())
        << "one file is read once";

    // The four refused calls each differ from the accepted one below in a single argument, so a
    // wrong result points straight at the check concerned.
    EXPECT_FALSE(registry()->changeTexture("fx_walker3", "fx_walker_cape", picture("fx_hat_red.png")))
        << "no such part";
    EXPECT_FALSE(registry()->changeTexture("fx_walker3", "fx_walker_hat.png", picture("fx_hat_red.png")))
        << "parts are named without the extension";
    EXPECT_FALSE(registry()->changeTexture("fx_walker9", "fx_walker_hat", picture("fx_hat_red.png")))
        << "no such key";
    EXPECT_FALSE(registry()->changeTexture("fx_walker3", "fx_walker_hat", nullptr)) << "no texture";
    EXPECT_TRUE(registry()->changeTexture("fx_walker3", "fx_walker_hat", picture("fx_hat_red.png")));
    frames(1);
    EXPECT_EQ(pictureOf(red->getPartSprite("fx_walker_hat")), "fx_hat_red.png")
        << "a player on screen follows";
    EXPECT_EQ(red->getPartSprite("fx_walker_hat")->getContentSize().width, 22.0f);
    // Both keys refer to one data object. A swap written into that object would show up on this
    // player too.
    EXPECT_EQ(pictureOf(plain->getPartSprite("fx_walker_hat")), "fx_walker_hat.png");

    // A key registered again keeps its swaps; a new player of each key shows its own pictures.
    ASSERT_TRUE(registry()->addDataWithKey("fx_walker3", "fx_walker.ssbp"));
    EXPECT_EQ(pictureOf(addPlayer("fx_walker3")->getPartSprite("fx_walker_hat")), "fx_hat_red.png");
    EXPECT_EQ(pictureOf(addPlayer("fx_walker0")->getPartSprite("fx_walker_hat")), "fx_walker_hat.png");
}

TEST_F(ResourceManagerTest, MissingPictureDrawsNothingButPlays) {
    ss::Player* burst = addPlayer("burst", "fx_burst.ssbp");
    EXPECT_EQ(errorCount("fx_burst_flash_not_drawn.png"), 1);
    engine::Sprite* flash = burst->getPartSprite("fx_burst_flash");
    ASSERT_NE(flash, nullptr);
    // The part sprite exists but has no texture, which lets the motion run to its normal end.
    EXPECT_EQ(flash->getTexture(), nullptr);
    int ends = 0;
    burst->setPlayEndCallback([&ends](ss::Player*) { ++ends; });
    ASSERT_TRUE(burst->play("show/anime_1", 1, 0));
    frames(6);
    EXPECT_EQ(ends, 1);
}

TEST_F(ResourceManagerTest, ForgottenDataStaysWithItsPlayers) {
    ss::Player* player = addPlayer("walker", "fx_walker.ssbp");
    player->play("stay/anime_1", 0, 0);
    // Only the registry is emptied. Lookups by key fail at once, while the player already bound
    // keeps counting frames and keeps its pictures.
    registry()->removeAllData();
    EXPECT_FALSE(registry()->isDataKeyExists("walker"));
    EXPECT_EQ(registry()->getMaxFrame("walker", "stay/anime_1"), 0);
    frames(4);
    EXPECT_EQ(player->getFrameNo(), 4);
    EXPECT_EQ(pictureOf(player->getPartSprite("fx_walker_body")), "fx_walker_body.png");
    EXPECT_FALSE(ss::Player::create()->setData("walker"));

    ASSERT_TRUE(registry()->addDataWithKey("walker", "fx_walker.ssbp"));
    registry()->removeData("walker");
    EXPECT_FALSE(registry()->isDataKeyExists("walker"));
}

TEST_F(ResourceManagerTest, NewDataKeepsTheMotionGoingWhenItHasIt) {
    ASSERT_TRUE(registry()->addDataWithKey("machine", "fx_machine.ssbp"));
    ss::Player* player = addPlayer("plain", "fx_walker.ssbp");
    ASSERT_TRUE(registry()->addDataWithKey("red", "fx_walker.ssbp"));
    ASSERT_TRUE(registry()->changeTexture("red", "fx_walker_hat", picture("fx_hat_red.png")));
    std::vector<std::string> events;
    int step = 0;
    int endedAt = 0;
    player->setPlayEndCallback([&](ss::Player*) { endedAt = step; });
    player->setUserDataCallback([&](ss::Player* p, const ss::UserData& u) {
        events.push_back(u.str);
        // The rebinding happens inside the player's own event callback, in the middle of the
        // motion, so setData has to cope with being called from there.
        if (u.str == "HIT") {
            EXPECT_TRUE(p->setData("red"));
        }
    });
    player->play("attack/anime_1", 1, 0);
    // The end callback captures step by reference, so endedAt is the frame on which the motion
    // finished. The 5 steps beyond its 30 frames leave room for a late or repeated end, which
    // would overwrite endedAt with a larger number.
    for (step = 1; step <= 35; ++step) frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"START", "HIT", "END"}));
    EXPECT_EQ(endedAt, 30) << "the swap does not restart or stretch the motion";
    EXPECT_EQ(pictureOf(player->getPartSprite("fx_walker_hat")), "fx_hat_red.png");

    // Data without the motion stops it: nothing plays and no end is reported.
    endedAt = 0;
    player->play("attack/anime_1", 1, 0);
    frames(3);
    // Success here means that the key was found, not that the motion went on.
    EXPECT_TRUE(player->setData("machine"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getPartSprite("fx_walker_hat"), nullptr);
    EXPECT_NE(player->getPartSprite("capsule_1"), nullptr);
    EXPECT_EQ(player->getChildrenCount(), 1u);
    // Longer than the 30 frames of the attack, so a motion still running unseen would have
    // reported its end by now.
    frames(40);
    EXPECT_EQ(endedAt, 0);
}

}  // namespace
