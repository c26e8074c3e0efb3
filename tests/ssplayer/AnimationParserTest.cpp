/*
 * Tests the animation parser on JSON texts held in the code, with no files involved. One test
 * feeds it broken documents and checks the refusal, the reason given and that the output stays
 * untouched. The other parses a valid document and checks the sizes, the order of the user data
 * and the poses worked out between key frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "Library/SSPlayer/AnimationData.h"
#include "Library/SSPlayer/AnimationParser.h"

namespace {

// A valid document with `motion` as its only motion and one part "a".
std::string withMotion(const std::string& motion) {
    // The text goes between the list's brackets unchanged, so a caller can also pass two motions
    // parted by a comma, as the "motion twice" case does.
    return R"({"version": 1, "size": [10, 20], "parts": [{"name": "a", "picture": "a.png"}], "motions": [)" +
           motion + "]}";
}

// One broken document and the refusal expected for it; what only labels the case in failure
// messages.
struct BadCase {
    const char* what;
    std::string text;
    const char* reason;  // part of the error text
};

TEST(AnimationParserTest, RejectsMalformedDataWithAReason) {
    // Several cases sit right on a limit. A motion of 5 frames has frames 0 to 4, so a key at 5 is
    // the first one outside. Two keys at frame 3 show that frames must strictly increase, not
    // merely never fall back.
    const BadCase cases[] = {
        {"not JSON", "{\"version\": 1,", "not JSON"},
        {"not an object", "[1, 2]", "top level"},
        {"no version", R"({"size": [1, 1], "parts": [], "motions": []})", "\"version\" is missing"},
        {"other version", R"({"version": 2, "size": [1, 1], "parts": [], "motions": []})",
         "unsupported version 2"},
        {"no size", R"({"version": 1, "parts": [], "motions": []})", "\"size\" is missing"},
        {"size not positive", R"({"version": 1, "size": [0, 5], "parts": [], "motions": []})",
         "not positive"},
        {"size of texts", R"({"version": 1, "size": ["1", "2"], "parts": [], "motions": []})",
         "pair of numbers"},
        {"parts not a list", R"({"version": 1, "size": [1, 1], "parts": {}, "motions": []})", "not a list"},
        {"part without picture", R"({"version": 1, "size": [1, 1], "parts": [{"name": "a"}], "motions": []})",
         "\"picture\""},
        {"part twice",
         R"({"version": 1, "size": [1, 1], "parts": [{"name": "a", "picture": "a.png"},
             {"name": "a", "picture": "b.png"}], "motions": []})",
         "appears twice"},
        {"no motions", R"({"version": 1, "size": [1, 1], "parts": []})", "\"motions\""},
        {"no frames", withMotion(R"({"name": "m", "frames": 0, "fps": 30})"), "below 1"},
        {"frames as text", withMotion(R"({"name": "m", "frames": "10", "fps": 30})"), "not an integer"},
        {"fps zero", withMotion(R"({"name": "m", "frames": 5, "fps": 0})"), "\"fps\""},
        {"track of unknown part", withMotion(R"({"name": "m", "frames": 5, "fps": 30, "tracks": {"b": []}})"),
         "unknown part \"b\""},
        {"key past the end",
         withMotion(R"({"name": "m", "frames": 5, "fps": 30, "tracks": {"a": [{"frame": 5}]}})"), "outside"},
        {"keys out of order",
         withMotion(
             R"({"name": "m", "frames": 5, "fps": 30, "tracks": {"a": [{"frame": 3}, {"frame": 3}]}})"),
         "increasing"},
        {"key with bad alpha",
         withMotion(
             R"({"name": "m", "frames": 5, "fps": 30, "tracks": {"a": [{"frame": 1, "alpha": "x"}]}})"),
         "\"alpha\""},
        {"user data past the end",
         withMotion(R"({"name": "m", "frames": 5, "fps": 30, "userData": [{"frame": 9, "name": "E"}]})"),
         "outside"},
        {"user data without name",
         withMotion(R"({"name": "m", "frames": 5, "fps": 30, "userData": [{"frame": 1}]})"), "\"name\""},
        {"motion twice",
         withMotion(R"({"name": "m", "frames": 5, "fps": 30}, {"name": "m", "frames": 2, "fps": 30})"),
         "appears twice"},
    };
    for (const BadCase& c : cases) {
        ss::AnimationData data;
        // A marker that no case has as its width. In the motion cases the size [10, 20] is valid
        // and comes before the fault, so a parser that filled the output while reading would leave
        // 10 here instead of 7.
        data.width = 7.0f;
        std::string error;
        EXPECT_FALSE(ss::AnimationParser::parse(c.text, &data, &error)) << c.what;
        // Only a part of the message is compared, so its wording may change around that part, but
        // the quoted field names and phrases in the table are fixed by this test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(data.width, 7.0f) << c.what << ": the output is left as it was";
    }
}

TEST(AnimationParserTest, KeyFramesInheritAndPosesInterpolate) {
    // The body's keys replace its rest position [5, 50] but give no alpha, so 0.5 must come
    // through from the part. Its first key has no scale while the second has one, which tests a
    // blend from an inherited value to a given one. The user data stands out of frame order on
    // purpose.
    const std::string text = R"({"version": 1, "size": [100, 120],
      "parts": [{"name": "body", "picture": "b.png", "position": [5, 50], "alpha": 0.5},
                {"name": "still", "picture": "s.png", "rotation": 30}],
      "motions": [{"name": "m", "frames": 20, "fps": 60,
        "tracks": {"body": [{"frame": 4, "position": [0, 10]}, {"frame": 14, "position": [10, 30], "scale": [2, 3]}]},
        "userData": [{"frame": 9, "name": "B"}, {"frame": 2, "name": "A"}, {"frame": 9, "name": "C"}]}]})";
    ss::AnimationData data;
    std::string error;
    ASSERT_TRUE(ss::AnimationParser::parse(text, &data, &error)) << error;
    EXPECT_EQ(data.width, 100.0f);
    EXPECT_EQ(data.height, 120.0f);
    const ss::AnimationData::Motion* m = data.findMotion("m");
    // Stops the test here, since the lines below read through the pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->fps, 60.0f);
    // The file lists B at 9, A at 2 and C at 9. Sorting by frame gives A, B, C, and only a stable
    // sort is sure to keep B before C.
    ASSERT_EQ(m->userData.size(), 3u);
    EXPECT_EQ(m->userData[0].str, "A");
    EXPECT_EQ(m->userData[1].str, "B") << "equal frames keep their file order";
    EXPECT_EQ(m->userData[2].str, "C");

    struct PoseCase {
        // Index into the document's parts list: 0 is "body", 1 is "still".
        size_t part;
        int frame;
        float x, y, scaleX, alpha, rotation;
    };
    // Frame 9 lies (9 - 4) / (14 - 4) = 0.5 of the way between the keys, so x goes from 0 to 5, y
    // from 10 to 20 and scaleX from 1 to 1.5. The part "still" gives only a rotation, so its row
    // also fixes the defaults: position 0, scale 1 and alpha 1.
    const PoseCase poses[] = {
        {0, 0, 0, 10, 1, 0.5f, 0},  // before the first key: held; alpha inherited from the part
        {0, 4, 0, 10, 1, 0.5f, 0},   {0, 9, 5, 20, 1.5f, 0.5f, 0},  // half way
        {0, 19, 10, 30, 2, 0.5f, 0},                                // after the last key: held
        {1, 9, 0, 0, 1, 1, 30},                                     // no track: the rest pose
    };
    for (const PoseCase& p : poses) {
        const ss::AnimationData::KeyFrame k = data.poseAt(*m, p.part, p.frame);
        EXPECT_FLOAT_EQ(k.x, p.x) << "part " << p.part << " frame " << p.frame;
        EXPECT_FLOAT_EQ(k.y, p.y) << "part " << p.part << " frame " << p.frame;
        EXPECT_FLOAT_EQ(k.scaleX, p.scaleX) << "part " << p.part << " frame " << p.frame;
        EXPECT_FLOAT_EQ(k.alpha, p.alpha) << "part " << p.part << " frame " << p.frame;
        EXPECT_FLOAT_EQ(k.rotation, p.rotation) << "part " << p.part << " frame " << p.frame;
    }
    // Frame 14 is itself a key, so its value must come out whole, with no blending. scaleY is
    // checked here because the table covers only scaleX.
    EXPECT_FLOAT_EQ(data.poseAt(*m, 0, 14).scaleY, 3.0f);
    EXPECT_FLOAT_EQ(data.poseAt(*m, 0, 4).scaleY, 1.0f) << "a scale left out inherits from the rest pose";
}

}  // namespace
