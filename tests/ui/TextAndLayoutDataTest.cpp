// Pure pieces under the widgets: text metrics and wrapping, PNG headers, layout parsing and
// timeline sampling.
#include <gtest/gtest.h>

#include "engine/loader/LayoutEntry.h"
#include "engine/loader/LayoutParser.h"
#include "engine/loader/TimelineData.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/PngHeader.h"

using engine::FontMetrics;
using engine::LayoutDocument;
using engine::LayoutParser;
using engine::TimelineData;

TEST(FontMetrics, HeadlessWidthsAreDeterministicAndCountCodepoints) {
    auto* fm = FontMetrics::getInstance();
    // A narrow character is half the font size wide: 4 x 10 = 40.
    EXPECT_FLOAT_EQ(fm->lineWidth("", 20, "abcd"), 40.0f);
    // Three-byte UTF-8 characters are one wide glyph each, not three.
    EXPECT_FLOAT_EQ(fm->lineWidth("", 20, "\xE3\x81\x82\xE3\x81\x84"), 40.0f);
    float w = 0, h = 0;
    fm->measure("", 20, "ab\nabcdef", &w, &h);
    // The width is that of the longest line, 6 x 10 = 60, and the height is two lines of 25, or
    // 1.25 times the font size.
    EXPECT_FLOAT_EQ(w, 60.0f);
    EXPECT_FLOAT_EQ(h, 50.0f);
}

TEST(FontMetrics, WrapTable) {
    struct Case {
        const char* text;
        // The limit is inclusive: "aaa bbb" is 7 x 10 = 70 wide and still fits into 70.
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},     // 10 per char at size 20
        {"aaa bbb", 0, {"aaa bbb"}},                 // no width: one line
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word longer than the line
        {"a\nb", 100, {"a", "b"}},                   // explicit breaks stay
        {"[a]\r\n\r\nb", 100, {"[a]", "", "b"}},     // a CR before a break is no glyph
        {"\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82", 40, {"\xE3\x81\x82\xE3\x81\x82", "\xE3\x81\x82"}},
        {"aa   bb", 30, {"aa", "bb"}},  // no trailing or leading spaces
        {"a\xE3\x81 b", 100, {"a\xEF\xBF\xBD\xEF\xBF\xBD b"}},  // a broken character shows as U+FFFD
    };
    // Lines left from the case before, more or fewer and longer, never show through.
    std::vector<std::string> reused = {"a line longer than any short string buffer", "", "x"};
    // Both overloads run on each case. The one that fills a vector gets the same vector again and
    // again, so it has to drop extra lines and overwrite old text.
    for (const auto& c : cases) {
        EXPECT_EQ(FontMetrics::getInstance()->wrap("", 20, c.text, c.maxWidth), c.lines) << c.text;
        FontMetrics::getInstance()->wrap("", 20, c.text, c.maxWidth, reused);
        EXPECT_EQ(reused, c.lines) << c.text;
    }
}

TEST(FontMetrics, InvalidUtf8DecodesByteByByte) {
    // The string ends after two bytes of a three-byte character. Each stray byte gives its own
    // replacement character, so the count is one letter plus two.
    const auto cps = FontMetrics::decode(std::string("a\xE3\x81", 3));
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_EQ(cps[1], 0xFFFDu);
    EXPECT_EQ(FontMetrics::encode(0x3042), "\xE3\x81\x82");
}

TEST(PngHeader, ReadsIhdrAndRejectsOtherBytes) {
    // The explicit length is needed because the data holds zero bytes. The 24 bytes are the 8-byte
    // signature, the chunk's length and name, and a big-endian width and height: 0x012c is 300 and
    // 0x50 is 80.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x50", 24);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::PngHeader::readSize(png, &w, &h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 80);
    // Twenty bytes end right after the width, so there is no height to read.
    EXPECT_FALSE(engine::PngHeader::readSize(png.substr(0, 20), &w, &h));
    std::string jpeg = png;
    // One changed byte in the signature is enough for a refusal.
    jpeg[1] = 'J';
    EXPECT_FALSE(engine::PngHeader::readSize(jpeg, &w, &h));
}

TEST(LayoutParser, ReadsEntriesWithDefaultsAndTimeline) {
    const char* text = R"({"root": {"type": "Node", "name": "R", "children": [
        {"type": "Sprite", "name": "s", "image": "a.png", "scale": 2, "position": [3, 4],
         "visible": false, "tag": 7},
        {"type": "Text", "name": "t", "hAlign": "center", "textColor": [1, 2, 3]}]},
      "timeline": {"duration": 10, "animations": [{"name": "in", "start": 0, "end": 10}],
        "tracks": [{"node": "s", "property": "scale", "frames": [{"frame": 10, "value": [2, 3]},
                                                                  {"frame": 0, "value": 1}]}],
        "events": [{"frame": 5, "name": "mid"}]}})";
    LayoutDocument doc;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(LayoutParser::parse(text, &doc, &error, &warnings)) << error;
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(doc.root.children.size(), 2u);
    const auto& s = doc.root.children[0];
    EXPECT_EQ(s.image, "a.png");
    // These fields are optionals, so this asks whether they are present; visible passes here
    // although the value it holds is false.
    ASSERT_TRUE(s.scale && s.position && s.visible);
    // A single number for scale sets both axes.
    EXPECT_FLOAT_EQ(s.scale->y, 2.0f);
    EXPECT_FLOAT_EQ(s.position->y, 4.0f);
    EXPECT_FALSE(*s.visible);
    // What the file leaves out stays unset, so the loader keeps the node's own value.
    EXPECT_FALSE(s.zOrder.has_value());
    EXPECT_FALSE(s.opacity.has_value());
    EXPECT_EQ(s.tag, 7);
    EXPECT_FALSE(s.anchor.has_value());
    // The parser turns alignment names into numbers, "center" into 1.
    EXPECT_EQ(doc.root.children[1].hAlign, 1);
    ASSERT_TRUE(doc.timeline.has_value());
    ASSERT_NE(doc.timeline->findAnimation("in"), nullptr);
    // Key frames are sorted whatever order the file lists them in.
    EXPECT_EQ(doc.timeline->tracks[0].frames[0].frame, 0);
    EXPECT_EQ(doc.timeline->events[0].name, "mid");
}

TEST(LayoutParser, MalformedFilesFailWithAReasonAndUnknownKeysWarn) {
    struct Case {
        const char* text;
        // A piece of the message that has to name the cause, so a case cannot pass by failing for
        // some other reason.
        const char* reasonPart;
    } cases[] = {
        {"{not json", "JSON"},
        {R"({"timeline": {}})", "root"},
        {R"({"root": {"name": "x"}})", "type"},
        {R"({"root": {"type": "Node", "position": [1]}})", "position"},
        {R"({"root": {"type": "Node", "opacity": 300}})", "opacity"},
        {R"({"root": {"type": "Node", "children": [{"type": "Sprite", "tag": "x"}]}})", "tag"},
        {R"({"root": {"type": "Node"}, "timeline": {"tracks": [{"property": "size", "frames": []}]}})",
         "size"},
        {R"({"root": {"type": "Node"}, "timeline": {"animations": [{"name": "a", "start": 5, "end": 1}]}})",
         "range"},
    };
    for (const auto& c : cases) {
        LayoutDocument doc;
        std::string error;
        // The warnings argument is left out here, as it is optional.
        EXPECT_FALSE(LayoutParser::parse(c.text, &doc, &error)) << c.text;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    }
    LayoutDocument doc;
    std::string error;
    std::vector<std::string> warnings;
    // An unknown key does not stop the parse; it gives one warning that names the key, so a
    // misspelt one can be found.
    ASSERT_TRUE(
        LayoutParser::parse(R"({"root": {"type": "Node", "colour": [1, 2, 3]}})", &doc, &error, &warnings));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("colour"), std::string::npos);
}

TEST(TimelineData, SamplingBlendsHoldsAndStepsVisibility) {
    TimelineData::Track pos{"", TimelineData::Property::Position, {}};
    // The flag after the values says whether a key blends towards the next one. The first does, so
    // frame 5 is halfway from 0 to 100; the second does not, so frame 15 still gives 100 and the
    // value jumps to 0 at frame 20.
    pos.frames = {{0, {0, 0, 0}, true}, {10, {100, 50, 0}, false}, {20, {0, 0, 0}, true}};
    float v[3];
    struct Case {
        float frame;
        // Frames before the first key or after the last take the value of that key, as -5 and 99
        // show.
        float x;
    } cases[] = {{-5, 0}, {5, 50}, {10, 100}, {15, 100}, {20, 0}, {99, 0}};
    for (const auto& c : cases) {
        TimelineData::sample(pos, c.frame, v);
        EXPECT_FLOAT_EQ(v[0], c.x) << c.frame;
    }
    TimelineData::Track vis{
        "", TimelineData::Property::Visible, {{0, {1, 0, 0}, true}, {10, {0, 0, 0}, true}}};
    // Visibility never blends, even though the key's flag is set: a blend at 9.5 would give 0.05,
    // but the value stays 1 until frame 10.
    TimelineData::sample(vis, 9.5f, v);
    EXPECT_FLOAT_EQ(v[0], 1.0f);
}
