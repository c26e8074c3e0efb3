/*
 * Checks the master data tables against the animation files they refer to, so that a row naming a
 * missing motion or part fails here and not in play. Both tests read the rows through the MData
 * selectors, load each animation they need into the shared registry and look up names in the
 * parsed data. The first covers sizes, motions and capsule events, the second the part swaps.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Database/MData/MDataCharacter.h"
#include "Database/MData/MDataEffect.h"
#include "Database/MData/MDataSsplayer.h"
#include "Database/MData/MDataSsplayerChangeParts.h"
#include "Library/SSPlayer/AnimationData.h"
#include "Library/SSPlayer/DataSet.h"
#include "WrapperFixture.h"

namespace {

using GeneratedDataTest = WrapperFixture;

// Drops the last extension only: "a.b.png" gives "a.b", and a name without a dot comes back whole,
// since rfind then returns npos.
std::string stem(const std::string& picture) {
    return picture.substr(0, picture.rfind('.'));
}

// Every animation of the shipped master data loads from the generated files, has its row's
// figure size and the motions that its uses play.
TEST_F(GeneratedDataTest, EveryAnimationHasTheMotionsItsUsesPlay) {
    std::vector<MData::Ssplayer> rows;
    MDataSsplayer::selectSsplayer(rows);
    std::vector<MData::Character> characters;
    MDataCharacter::selectCharacter(characters);
    std::vector<MData::Effect> effects;
    MDataEffect::selectEffect(effects);
    // With no rows the loading loop below would check nothing.
    ASSERT_FALSE(rows.empty());

    const std::vector<std::string> gacha = {"stay/anime_1", "gacha_1/anime_1", "gacha_2/anime_1",
                                            "gacha_3/anime_1"};
    // Motions needed per animation id, for uses listed by hand. The loops below add those that
    // follow from the character and effect rows, so one id can gather motions from several
    // sources.
    std::map<int, std::set<std::string>> needs = {
        {5, {"dead/anime_1"}},
        {44, {"show/anime_1"}},
        {89, {"show/anime_1"}},
        {173, {"show/anime_1"}},
        {184, {"show/anime_1"}},
        {210, {"show/anime_1"}},
        {211, {"show/anime_1", "show_2/anime_1"}},
        {43, {gacha.begin(), gacha.end()}},
        {183, {gacha.begin(), gacha.end()}},
    };
    for (const auto& c : characters) {
        // A character with an id of 0 or less has no animation to check.
        if (c.ssplayer_id > 0) needs[c.ssplayer_id].insert({"stay/anime_1", "attack/anime_1"});
    }
    // Effects have no such exception: each one must point to an animation row, or the lookup below
    // stops the test.
    for (const auto& e : effects) needs[e.ssplayer_id].insert("show/anime_1");

    auto* registry = ss::ResourceManager::getInstance();
    std::map<int, const ss::AnimationData*> loaded;
    for (const auto& row : rows) {
        const std::string key = row.file_name + "0";
        ASSERT_TRUE(registry->addDataWithKey(key, row.file_name + ".ssbp")) << row.file_name;
        const ss::AnimationData& data = registry->findData(key)->getData();
        // The pointer is kept while later rows are added, so the registry must not move data it
        // already holds.
        loaded[row.id] = &data;
        EXPECT_EQ(data.width, static_cast<float>(row.width)) << row.file_name;
        EXPECT_EQ(data.height, static_cast<float>(row.height)) << row.file_name;
        EXPECT_FALSE(data.parts.empty()) << row.file_name;
    }
    for (const auto& [id, motions] : needs) {
        // Checked before loaded[id] is used, because operator[] would insert a null pointer for an
        // unknown id.
        ASSERT_TRUE(loaded.count(id)) << "animation " << id << " has no m_ssplayer row";
        for (const std::string& motion : motions)
            EXPECT_NE(loaded[id]->findMotion(motion), nullptr) << "animation " << id << " lacks " << motion;
    }

    // The eleven-draw machine announces each of its capsules once, in order, in every draw motion.
    for (size_t i = 1; i < gacha.size(); ++i) {
        // Starts at index 1 to pass over "stay/anime_1", which is no draw. Animation 183 is a key
        // of needs, so it is known to be loaded by now.
        const ss::AnimationData::Motion* draw = loaded[183]->findMotion(gacha[i]);
        ASSERT_NE(draw, nullptr);
        std::vector<std::string> names;
        for (const ss::UserData& u : draw->userData) names.push_back(u.str);
        std::vector<std::string> expected;
        for (int n = 1; n <= 11; ++n) expected.push_back("CHANGE_CAPSULE_" + std::to_string(n));
        // Comparing whole lists catches a missing, extra, repeated or misplaced event alike.
        EXPECT_EQ(names, expected) << gacha[i];
    }

    // Both ways of the party's second tap attack occur.
    int withSecond = 0;
    int without = 0;
    for (const auto& c : characters) {
        // Characters numbered 1000 and up do not count here. The ids that remain were all checked
        // by the loop over needs, so the pointer read below is not null.
        if (c.ssplayer_id <= 0 || c.id >= 1000) continue;
        (loaded[c.ssplayer_id]->findMotion("attack_2/anime_1") ? withSecond : without) += 1;
    }
    EXPECT_GT(withSecond, 0);
    EXPECT_GT(without, 0);
}

// Every swap the master data asks for names a part of the animation it is applied to.
TEST_F(GeneratedDataTest, EveryChangePartsRowNamesAPartOfItsAnimation) {
    std::vector<MData::Ssplayer> rows;
    MDataSsplayer::selectSsplayer(rows);
    std::vector<MData::SsplayerChangeParts> changes;
    MDataSsplayerChangeParts::selectSsplayerChangeParts(changes);
    std::vector<MData::Character> characters;
    MDataCharacter::selectCharacter(characters);

    std::map<int, std::string> files;
    for (const auto& row : rows) files[row.id] = row.file_name;
    // Characters carry their set; the eleven-draw machine takes 105 and 106 for its capsules.
    std::vector<std::pair<int, int>> uses = {{183, 105}, {183, 106}};
    for (const auto& c : characters) {
        if (c.ssplayer_id > 0 && c.change_parts_id > 0) uses.push_back({c.ssplayer_id, c.change_parts_id});
    }
    auto* registry = ss::ResourceManager::getInstance();
    for (const auto& [animation, set] : uses) {
        const std::string& file = files[animation];
        // The same file can come up more than once, as 183 does at once with its two sets, so
        // adding a key again must also return true.
        ASSERT_TRUE(registry->addDataWithKey(file + "0", file + ".ssbp")) << animation;
        const ss::AnimationData& data = registry->findData(file + "0")->getData();
        int rowsOfSet = 0;
        for (const auto& change : changes) {
            // A set is made of the rows that share its id.
            if (change.id != set) continue;
            ++rowsOfSet;
            // The part to swap is found by the picture's name: a row with "x.png" needs a part
            // called "x". A negative index means there is none.
            EXPECT_GE(data.findPart(stem(change.part_image)), 0)
                << file << " has no part for " << change.part_image << " (set " << set << ")";
        }
        // A set id without rows would otherwise pass, as the loop above would have checked
        // nothing.
        EXPECT_GT(rowsOfSet, 0) << "set " << set;
    }
}

}  // namespace
