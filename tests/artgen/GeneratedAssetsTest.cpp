// After a build, every picture and sound that the data, layouts, animations and atlases name
// must exist in the generated resource root, be a well-formed file, have the size its layout
// or atlas gives it, and actually show (or sound like) something.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "PngReader.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The resource directories are joined by colons and the generated one comes first. Without a
// colon, find returns npos and substr takes the whole string.
std::string generatedRoot() {
    const std::string dirs = MARBLEWISP_RESOURCE_DIRS;
    return dirs.substr(0, dirs.find(':'));
}

// Looks at the directory itself and not below it. With the error code passed in, a missing
// directory gives an empty list instead of an exception.
std::vector<fs::path> filesIn(const fs::path& dir, const char* ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() == ext) out.push_back(e.path());
    }
    return out;
}

// A picture can have several stated sizes, because different layouts may use it at different ones.
// An atlas sets only a lower bound, so one pair per picture is enough.
struct Expectations {
    std::set<std::string> pictures, sounds;
    std::map<std::string, std::set<std::pair<int, int>>> sizes;  // stated by a layout
    std::map<std::string, std::pair<int, int>> atlasExtents;     // smallest size an atlas needs
};

// Gives the size of a node to every string in that node that is a known picture, whatever its key
// is, so all the states of a button are covered. ex.pictures must therefore be filled before the
// first call.
void statedSizes(const nlohmann::json& j, Expectations& ex) {
    // The contains test has to come first: on a const json object, operator[] with a missing key
    // is undefined behaviour.
    if (j.is_object() && j.contains("size") && j["size"].is_array() && j["size"].size() == 2 &&
        !j.value("scale9", false)) {
        for (const auto& [key, value] : j.items()) {
            if (value.is_string() && ex.pictures.count(value.get<std::string>())) {
                ex.sizes[value.get<std::string>()].insert({j["size"][0].get<int>(), j["size"][1].get<int>()});
            }
        }
    }
    // Children are visited even when the node itself gave no size. Plain values end the recursion,
    // and so does the discarded result of a file that didn't parse.
    if (j.is_structured()) {
        for (const auto& child : j) statedSizes(child, ex);
    }
}

const Expectations& expectations() {
    // Built once, on the first call, and shared by the tests, so the files are read and parsed
    // only a single time.
    static const Expectations ex = [] {
        Expectations e;
        // The first group is the whole name and the second its extension. Spaces and percent signs
        // are shut out, so sentences and patterns such as "chara_%03d.png" don't count as names.
        const std::regex quoted(R"(['"]([^'"\s%]+\.(png|jpg|mp3|wav|ogg))['"])", std::regex::icase);
        // Animation files are committed or written by the build into the generated root.
        const fs::path source(MARBLEWISP_SOURCE_DIR);
        std::vector<fs::path> named = filesIn(source / "data", ".sql");
        for (const fs::path& dir : {source / "Resources" / "csb", source / "Resources" / "spritestudio",
                                    fs::path(generatedRoot()) / "spritestudio"}) {
            for (const fs::path& p : filesIn(dir, dir.filename() == "csb" ? ".csb" : ".ssbp"))
                named.push_back(p);
        }
        for (const fs::path& p : named) {
            // The regex iterator points into this string, so it has to be a named variable that
            // outlives the loop.
            const std::string text = readAll(p);
            for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
                const std::string name = (*it)[1];
                const std::string ext = (*it)[2];
                (ext == "png" || ext == "jpg" ? e.pictures : e.sounds).insert(name);
            }
        }
        // A second pass, because a layout may mention a picture that is known only from a file
        // read later. Scripts are left out as they aren't JSON.
        for (const fs::path& p : named) {
            if (p.extension() != ".sql") statedSizes(nlohmann::json::parse(readAll(p), nullptr, false), e);
        }
        std::error_code ec;
        for (const auto& f :
             fs::recursive_directory_iterator(fs::path(MARBLEWISP_SOURCE_DIR) / "Resources", ec)) {
            if (f.path().extension() != ".plist") continue;
            const auto atlas = nlohmann::json::parse(readAll(f.path()), nullptr, false);
            if (!atlas.is_object() || !atlas.contains("image") || !atlas.contains("frames")) continue;
            // A new entry starts at 0 by 0 and grows with each frame. Two atlas files that name
            // the same picture add to the same extent.
            auto& extent = e.atlasExtents[atlas["image"].get<std::string>()];
            e.pictures.insert(atlas["image"].get<std::string>());
            for (const auto& r : atlas["frames"]) {
                // The far edge of a frame is its position plus its size: [64, 8, 32, 32] needs a
                // picture of at least 96 by 40.
                extent.first = std::max(extent.first, r[0].get<int>() + r[2].get<int>());
                extent.second = std::max(extent.second, r[1].get<int>() + r[3].get<int>());
            }
        }
        return e;
    }();
    return ex;
}

// Pictures meant to be invisible (touch areas, spacers) must be fully transparent instead.
bool meantInvisible(const std::string& name) {
    return name.rfind("toumei", 0) == 0;
}

}  // namespace

TEST(GeneratedAssets, TheDataAndLayoutsNameSomething) {
    // The tests below loop over these sets and would pass without checking anything if the sets
    // were empty.
    EXPECT_GT(expectations().pictures.size(), 50u);
    EXPECT_GT(expectations().sounds.size(), 5u);
}

TEST(GeneratedAssets, EveryNamedPictureIsAValidPictureOfTheStatedSize) {
    const Expectations& ex = expectations();
    for (const std::string& name : ex.pictures) {
        SCOPED_TRACE(name);
        const fs::path path = fs::path(generatedRoot()) / "image" / name;
        ASSERT_TRUE(fs::exists(path)) << "not generated";
        DecodedPng png;
        std::string error;
        ASSERT_TRUE(decodePng(readAll(path), &png, &error)) << error;
        auto stated = ex.sizes.find(name);
        if (stated != ex.sizes.end()) {
            // Matching one of the stated sizes is enough, since a single file can't have them all.
            EXPECT_TRUE(stated->second.count({png.width, png.height}))
                << png.width << "x" << png.height << " is no size a layout states";
        }
        auto atlas = ex.atlasExtents.find(name);
        if (atlas != ex.atlasExtents.end()) {
            EXPECT_GE(png.width, atlas->second.first);
            EXPECT_GE(png.height, atlas->second.second);
        }
        std::set<uint32_t> colours;
        // Stops at the second colour, because one or more than one is all that has to be known.
        // Only a picture in a single colour is read to its end.
        for (size_t i = 0; i < png.rgba.size() && colours.size() < 2; i += 4) {
            colours.insert(png.rgba[i] << 24 | png.rgba[i + 1] << 16 | png.rgba[i + 2] << 8 |
                           png.rgba[i + 3]);
        }
        if (meantInvisible(name)) {
            // Every pixel must be zero in all four channels, so a transparent pixel that still
            // carries a colour fails as well.
            EXPECT_EQ(colours, std::set<uint32_t>{0}) << "an invisible picture shows something";
        } else {
            EXPECT_GT(colours.size(), 1u) << "blank picture";
        }
    }
}

TEST(GeneratedAssets, EveryNamedSoundIsShortAudibleMonoPcm) {
    for (const std::string& name : expectations().sounds) {
        SCOPED_TRACE(name);
        const fs::path path = fs::path(generatedRoot()) / "sound" / name;
        ASSERT_TRUE(fs::exists(path)) << "not generated";
        const std::string b = readAll(path);
        // The header takes 44 bytes, so this must hold before the fixed offsets below are read.
        ASSERT_GE(b.size(), 44u);
        ASSERT_EQ(b.substr(0, 4), "RIFF");
        ASSERT_EQ(b.substr(8, 8), "WAVEfmt ");
        // Reads n bytes with the lowest first, going from the last byte back to the first. The
        // bytes 0x22 0x56 give 0x5622, which is 22050.
        auto le = [&](size_t at, int n) {
            uint32_t v = 0;
            for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
            return v;
        };
        EXPECT_EQ(le(20, 2), 1u) << "not PCM";
        EXPECT_EQ(le(22, 2), 1u) << "not mono";
        EXPECT_EQ(le(24, 4), 22050u);
        EXPECT_EQ(le(34, 2), 16u);
        ASSERT_EQ(b.substr(36, 4), "data");
        const uint32_t bytes = le(40, 4);
        // The samples must fill the rest of the file exactly, with no further chunk behind them.
        ASSERT_EQ(bytes + 44, b.size());
        // Two bytes make one sample, so the limit of 20 seconds is 882000 bytes.
        EXPECT_LT(bytes / 2 / 22050.0, 20.0) << "longer than a short loop";
        int peak = 0;
        for (size_t at = 44; at + 1 < b.size(); at += 2) {
            // The cast to 16 bits brings back the sign that le() drops. The absolute value is then
            // taken as an int, so even -32768 fits.
            peak = std::max(peak, std::abs(static_cast<int16_t>(le(at, 2))));
        }
        EXPECT_GT(peak, 3000) << "silent";
    }
}
