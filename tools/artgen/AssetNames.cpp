/*
 * Gathers the picture and sound names that the game's text mentions, along with the sizes and
 * atlases that its JSON states, into one AssetNames. The three collect functions can run in any
 * order over many files, because they add to the same sets, map and list. The extension decides
 * whether a name is a picture or a sound. Quoted names also pass a filter for format strings and
 * paths with spaces, while names read from JSON objects are checked by extension alone.
 */
#include "AssetNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace artgen {

namespace {

// Compares without regard to case on the side of `s`, so `suffix` must be given in lower case. A
// name that is nothing but the suffix, such as ".png", does not count.
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    if (s.size() <= n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    }
    return true;
}

// Rejects text that is a pattern and not a finished name: "item_%d.png" fails on '%', and
// "${id}.png" on '$'.
bool plainName(const std::string& s) {
    if (s.empty() || s.size() > 160) return false;
    return std::none_of(s.begin(), s.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == '%' || c == '{' || c == '}' || c == '\\' ||
               c == '*' || c == '$' || c == ':';
    });
}

void addName(const std::string& s, AssetNames& names) {
    if (!plainName(s)) return;
    if (isPictureName(s))
        names.pictures.insert(s);
    else if (isSoundName(s))
        names.sounds.insert(s);
}

// A well-formed "size" pair wins over "width" and "height", which are tried when the pair is
// missing or malformed. Fractions are cut off, so 63.9 becomes 63. `out` may be written even when
// the result is false for a zero or negative size.
bool readSize(const nlohmann::json& obj, Size* out) {
    auto it = obj.find("size");
    if (it != obj.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
        (*it)[1].is_number()) {
        *out = Size{(*it)[0].get<int>(), (*it)[1].get<int>()};
    } else if (obj.contains("width") && obj.contains("height") && obj["width"].is_number() &&
               obj["height"].is_number()) {
        *out = Size{obj["width"].get<int>(), obj["height"].get<int>()};
    } else {
        return false;
    }
    return out->w > 0 && out->h > 0;
}

void walkSizes(const nlohmann::json& node, AssetNames& names) {
    if (node.is_array()) {
        for (const auto& child : node) walkSizes(child, names);
        return;
    }
    if (!node.is_object()) return;
    Size size;
    // A nine-sliced picture is stretched to its box, so the box says nothing about the picture's
    // own size. Its children are still walked below.
    const bool sliced = node.value("scale9", false);
    if (!sliced && readSize(node, &size)) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it->is_string() && isPictureName(it->get<std::string>())) {
                // The first statement wins, so the result does not depend on later files.
                names.statedSizes.emplace(it->get<std::string>(), size);
            }
        }
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it->is_structured()) walkSizes(*it, names);
    }
}

}  // namespace

bool isPictureName(const std::string& n) {
    return endsWith(n, ".png") || endsWith(n, ".jpg");
}

bool isSoundName(const std::string& n) {
    return endsWith(n, ".mp3") || endsWith(n, ".wav") || endsWith(n, ".ogg");
}

// Scans for a closing quote of the same kind on the same line.
void collectQuotedNames(const std::string& text, AssetNames& names) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char q = text[i];
        if (q != '\'' && q != '"') continue;
        const size_t end = text.find_first_of(std::string(1, q) + "\n", i + 1);
        if (end == std::string::npos) break;
        // When the line ends first, just the quote itself is skipped, so the apostrophe in it's
        // does not hide a quoted name later on that line. After a closed pair the scan resumes
        // behind the closing quote, which would otherwise open a new string.
        if (text[end] == q) {
            addName(text.substr(i + 1, end - i - 1), names);
            i = end;
        }
    }
}

// Fills in sizes without adding to names.pictures, so a size for a picture that nothing else names
// produces no file. Parsing runs without exceptions and reports bad JSON as a discarded value.
bool collectStatedSizes(const std::string& json, AssetNames& names) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return false;
    walkSizes(doc, names);
    return true;
}

bool collectAtlas(const std::string& json, AssetNames& names) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("image") || !doc["image"].is_string() ||
        !doc.contains("frames") || !doc["frames"].is_object()) {
        return false;
    }
    // Built aside and added at the end, so a malformed frame leaves `names` untouched.
    Atlas atlas;
    atlas.image = doc["image"].get<std::string>();
    for (auto it = doc["frames"].begin(); it != doc["frames"].end(); ++it) {
        const auto& r = it.value();
        if (!r.is_array() || r.size() != 4) return false;
        for (const auto& v : r) {
            if (!v.is_number()) return false;
        }
        atlas.frames.push_back(
            {it.key(), r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()});
    }
    if (!isPictureName(atlas.image)) return false;
    // planJobs walks names.pictures and looks for atlases by image name, so the sheet has to be
    // listed there as well.
    names.pictures.insert(atlas.image);
    names.atlases.push_back(std::move(atlas));
    return true;
}

}  // namespace artgen
