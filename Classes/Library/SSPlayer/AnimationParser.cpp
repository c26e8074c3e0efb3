/*
 * Turns JSON text into an AnimationData and checks structure, types and ranges on the way. parse()
 * hands the document to a Reader, which goes through version, size, parts and then motions; tracks
 * name their parts, so the part list must be complete before any motion is read. A failing step
 * stores a reason and returns false, and the steps above it put the place in front. The result
 * grows in a local object that reaches the caller only after every check has passed.
 */
#include "Library/SSPlayer/AnimationParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "Library/SSPlayer/AnimationData.h"

namespace ss {

namespace {

using nlohmann::json;

// Each reader returns false after writing the reason; the caller adds where it was.
struct Reader {
    std::string error;

    bool fail(const std::string& why) {
        error = why;
        return false;
    }

    // A missing optional key counts as success and leaves *out alone, so the caller's default
    // stays.
    bool number(const json& obj, const char* key, float* out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(std::string("\"") + key + "\" is missing") : true;
        if (!it->is_number()) return fail(std::string("\"") + key + "\" is not a number");
        *out = it->get<float>();
        return true;
    }

    // A number written as 3.0 is refused too, because the JSON library stores it as a float.
    bool integer(const json& obj, const char* key, int* out) {
        auto it = obj.find(key);
        if (it == obj.end()) return fail(std::string("\"") + key + "\" is missing");
        if (!it->is_number_integer()) return fail(std::string("\"") + key + "\" is not an integer");
        *out = it->get<int>();
        return true;
    }

    bool text(const json& obj, const char* key, std::string* out) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
            return fail(std::string("\"") + key + "\" is not a non-empty text");
        *out = it->get<std::string>();
        return true;
    }

    // A missing key counts as success and leaves both values alone, which is why document() looks
    // for "size" itself before calling this.
    bool pair(const json& obj, const char* key, float* a, float* b) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return fail(std::string("\"") + key + "\" is not a pair of numbers");
        *a = (*it)[0].get<float>();
        *b = (*it)[1].get<float>();
        return true;
    }

    // Fields left out keep the values of `pose`.
    bool pose(const json& obj, AnimationData::KeyFrame* pose) {
        return pair(obj, "position", &pose->x, &pose->y) &&
               pair(obj, "scale", &pose->scaleX, &pose->scaleY) &&
               number(obj, "rotation", &pose->rotation, false) && number(obj, "alpha", &pose->alpha, false);
    }

    bool parts(const json& list, AnimationData* data) {
        if (!list.is_array()) return fail("\"parts\" is not a list");
        for (const json& entry : list) {
            AnimationData::Part part;
            if (!entry.is_object()) return fail("a part is not an object");
            // part.rest starts from the KeyFrame defaults, so a part without pose fields rests at
            // the origin with scale 1, no rotation and full alpha. The index in the message counts
            // from 0.
            if (!text(entry, "name", &part.name) || !text(entry, "picture", &part.picture) ||
                !pose(entry, &part.rest))
                return fail("part " + std::to_string(data->parts.size()) + ": " + error);
            // Tested before the part is added, so it cannot match itself. Unique names let a track
            // refer to its part by name alone.
            if (data->findPart(part.name) >= 0) return fail("part \"" + part.name + "\" appears twice");
            data->parts.push_back(std::move(part));
        }
        return true;
    }

    // Each key starts as a copy of the one before it, and the first as a copy of the rest pose. If
    // frame 0 sets position [5, 0] and frame 10 gives only alpha, the part is still at x = 5 on
    // frame 10.
    bool track(const json& keys, const AnimationData& data, size_t part, int frameCount,
               std::vector<AnimationData::KeyFrame>* out) {
        if (!keys.is_array()) return fail("not a list");
        AnimationData::KeyFrame previous = data.parts[part].rest;
        for (const json& entry : keys) {
            if (!entry.is_object()) return fail("a key frame is not an object");
            AnimationData::KeyFrame key = previous;
            if (!integer(entry, "frame", &key.frame) || !pose(entry, &key)) return false;
            if (key.frame < 0 || key.frame >= frameCount)
                return fail("key frame " + std::to_string(key.frame) + " is outside the motion");
            // Equal frames are refused as well: poseAt() searches by frame and needs the list
            // sorted.
            if (!out->empty() && key.frame <= out->back().frame)
                return fail("key frames are not in increasing order");
            out->push_back(key);
            previous = key;
        }
        return true;
    }

    // The frame count is read and checked first, because the key frames and user data below are
    // tested against it.
    bool motion(const json& entry, const AnimationData& data, AnimationData::Motion* m) {
        if (!entry.is_object()) return fail("not an object");
        if (!text(entry, "name", &m->name) || !integer(entry, "frames", &m->frameCount) ||
            !number(entry, "fps", &m->fps, true))
            return false;
        if (m->frameCount < 1) return fail("\"frames\" is below 1");
        // Written as a negation so that NaN would be refused too.
        if (!(m->fps > 0.0f)) return fail("\"fps\" is not above 0");
        // Every part gets a list up front, so an index from findPart() is valid here and a part
        // without a track keeps an empty list.
        m->tracks.assign(data.parts.size(), {});
        if (auto it = entry.find("tracks"); it != entry.end()) {
            if (!it->is_object()) return fail("\"tracks\" is not an object");
            for (auto t = it->begin(); t != it->end(); ++t) {
                const int part = data.findPart(t.key());
                if (part < 0) return fail("track for unknown part \"" + t.key() + "\"");
                if (!track(t.value(), data, static_cast<size_t>(part), m->frameCount, &m->tracks[part]))
                    return fail("track \"" + t.key() + "\": " + error);
            }
        }
        if (auto it = entry.find("userData"); it != entry.end()) {
            if (!it->is_array()) return fail("\"userData\" is not a list");
            for (const json& e : *it) {
                UserData u;
                // The first failure ends the whole parse, so error is still empty here unless
                // integer() or text() has just filled it.
                if (!e.is_object() || !integer(e, "frame", &u.frameNo) || !text(e, "name", &u.str))
                    return fail("user data: " + (error.empty() ? std::string("not an object") : error));
                if (u.frameNo < 0 || u.frameNo >= m->frameCount)
                    return fail("user data \"" + u.str + "\" is outside the motion");
                m->userData.push_back(std::move(u));
            }
            // Unlike key frames, events may stand in any order in the file, but Player walks them
            // by rising index. Frames 5 (a), 2 (b), 5 (c) become b, a, c: the stable sort keeps a
            // before c.
            std::stable_sort(m->userData.begin(), m->userData.end(),
                             [](const UserData& a, const UserData& b) { return a.frameNo < b.frameNo; });
        }
        return true;
    }

    bool document(const json& doc, AnimationData* data) {
        if (!doc.is_object()) return fail("the top level is not an object");
        int version = 0;
        if (!integer(doc, "version", &version)) return false;
        // Tested before the other fields, so a file in another version is refused for its version
        // and not for a field that happens to differ.
        if (version != AnimationParser::kVersion)
            return fail("unsupported version " + std::to_string(version));
        auto size = doc.find("size");
        if (size == doc.end()) return fail("\"size\" is missing");
        if (!pair(doc, "size", &data->width, &data->height)) return false;
        if (!(data->width > 0.0f) || !(data->height > 0.0f)) return fail("\"size\" is not positive");
        auto parts = doc.find("parts");
        if (parts == doc.end()) return fail("\"parts\" is missing");
        // The local iterator hides the method of the same name, hence this->.
        if (!this->parts(*parts, data)) return false;
        auto motions = doc.find("motions");
        if (motions == doc.end() || !motions->is_array()) return fail("\"motions\" is not a list");
        std::set<std::string> names;
        for (const json& entry : *motions) {
            AnimationData::Motion m;
            if (!motion(entry, *data, &m))
                return fail("motion " + std::to_string(data->motions.size()) + ": " + error);
            // findMotion() returns the first match, so a second motion of the same name could
            // never be reached.
            if (!names.insert(m.name).second) return fail("motion \"" + m.name + "\" appears twice");
            data->motions.push_back(std::move(m));
        }
        return true;
    }
};

}  // namespace

bool AnimationParser::parse(const std::string& text, AnimationData* out, std::string* error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, tested
    // below, instead of a throw.
    const json doc = json::parse(text, nullptr, false);
    Reader reader;
    AnimationData data;
    bool ok = false;
    if (doc.is_discarded()) {
        reader.error = "not JSON";
    } else {
        // The checks above test every type before reading it; this only guards against a gap.
        try {
            ok = reader.document(doc, &data);
        } catch (const json::exception& e) {
            reader.error = e.what();
            ok = false;
        }
    }
    if (!ok) {
        if (error) *error = reader.error;
        return false;
    }
    *out = std::move(data);
    return true;
}

}  // namespace ss
