/*
 * Turns layout text in JSON into a LayoutDocument, checking the shape of the values as it goes.
 * parse hands the root to parseEntry, which gives each key to parseKey, and a "children" key leads
 * back into parseEntry; parseTimeline comes after the root. A shared Context holds the first error
 * and the warning list, and a false result passes up through the calls and stops the work. Unknown
 * keys only warn, while a failed parse leaves the output document in its default state.
 */
#include "engine/loader/LayoutParser.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/loader/LayoutEntry.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Collects the messages of one parse; a non-empty error is what marks the parse as failed.
struct Context {
    std::string error;
    std::vector<std::string>* warnings = nullptr;

    // Keeps the first message and returns false, so that a caller can report and give up in one
    // statement.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }
    void warn(const std::string& where, const std::string& what) {
        if (warnings) warnings->push_back(where + ": " + what);
    }
};

// Reports nothing and leaves out untouched on a mismatch, so that "scale" can try a number first
// and a pair next. Whole numbers are accepted as well.
bool readNumber(const json& v, float* out) {
    if (!v.is_number()) return false;
    *out = v.get<float>();
    return true;
}

bool readPair(const json& v, LayoutEntry::Pair* out) {
    // The size is tested before the elements, because indexing a constant JSON array past its end
    // is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out->x = v[0].get<float>();
    out->y = v[1].get<float>();
    return true;
}

// Takes exactly three integers from 0 to 255; 128.0 is refused because the library reads it as a
// float. out is written only when all three have passed.
bool readRgb(const json& v, LayoutEntry::Rgb* out) {
    if (!v.is_array() || v.size() != 3) return false;
    int c[3];
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number_integer()) return false;
        c[i] = v[i].get<int>();
        if (c[i] < 0 || c[i] > 255) return false;
    }
    *out = {c[0], c[1], c[2]};
    return true;
}

// Declared ahead because parseKey and parseEntry call each other.
bool parseEntry(const json& j, const std::string& where, LayoutEntry* e, Context* ctx);

// Stores one key's value in the matching field of e. The helpers below share v, key and where, so
// each can check the type, word the error and store the value; false means that an error was
// recorded.
bool parseKey(const std::string& key, const json& v, const std::string& where, LayoutEntry* e, Context* ctx) {
    auto str = [&](std::string* out) {
        if (!v.is_string()) return ctx->fail(where, "\"" + key + "\" must be a string");
        *out = v.get<std::string>();
        return true;
    };
    auto flag = [&](std::optional<bool>* out) {
        if (!v.is_boolean()) return ctx->fail(where, "\"" + key + "\" must be true or false");
        *out = v.get<bool>();
        return true;
    };
    auto num = [&](float* out) {
        // fail returns false, so the right side runs only for a bad value and the result stays
        // false.
        return readNumber(v, out) || ctx->fail(where, "\"" + key + "\" must be a number");
    };
    auto optNum = [&](std::optional<float>* out) {
        // Read into a local first, so the optional stays unset when the value is refused.
        float f = 0.0f;
        if (!num(&f)) return false;
        *out = f;
        return true;
    };
    auto integer = [&](int* out) {
        if (!v.is_number_integer()) return ctx->fail(where, "\"" + key + "\" must be an integer");
        *out = v.get<int>();
        return true;
    };
    auto optInteger = [&](std::optional<int>* out) {
        int i = 0;
        if (!integer(&i)) return false;
        *out = i;
        return true;
    };
    auto pair = [&](LayoutEntry::Pair* out) {
        return readPair(v, out) || ctx->fail(where, "\"" + key + "\" must be [x, y]");
    };
    auto optPair = [&](std::optional<LayoutEntry::Pair>* out) {
        LayoutEntry::Pair p;
        if (!pair(&p)) return false;
        *out = p;
        return true;
    };
    auto optRgb = [&](std::optional<LayoutEntry::Rgb>* out) {
        LayoutEntry::Rgb c;
        if (!readRgb(v, &c)) return ctx->fail(where, "\"" + key + "\" must be [r, g, b] of 0..255");
        *out = c;
        return true;
    };

    if (key == "type") return str(&e->type);
    if (key == "name") return str(&e->name);
    if (key == "tag") return integer(&e->tag);
    if (key == "customClassName") return str(&e->customClassName);
    if (key == "position") return optPair(&e->position);
    if (key == "anchor") return optPair(&e->anchor);
    if (key == "size") return optPair(&e->size);
    if (key == "scale") {
        float s;
        // A single number scales both axes: 2 gives x 2 and y 2.
        if (readNumber(v, &s)) {
            e->scale = LayoutEntry::Pair{s, s};
            return true;
        }
        LayoutEntry::Pair p;
        if (!readPair(v, &p)) return ctx->fail(where, "\"scale\" must be a number or [x, y]");
        e->scale = p;
        return true;
    }
    if (key == "rotation") return optNum(&e->rotation);
    if (key == "color") return optRgb(&e->color);
    if (key == "opacity") return optInteger(&e->opacity);
    if (key == "visible") return flag(&e->visible);
    if (key == "zOrder") return optInteger(&e->zOrder);
    if (key == "globalZOrder") return optNum(&e->globalZOrder);
    if (key == "image") return str(&e->image);
    if (key == "frame") return str(&e->frame);
    if (key == "normal") return str(&e->normal);
    if (key == "pressed") return str(&e->pressed);
    if (key == "disabled") return str(&e->disabled);
    if (key == "bar") return str(&e->bar);
    if (key == "progress") return str(&e->progress);
    if (key == "ball") return str(&e->ball);
    if (key == "file") return str(&e->file);
    if (key == "font") return str(&e->font);
    if (key == "fontSize") return num(&e->fontSize);
    if (key == "text") return str(&e->text);
    if (key == "placeholder") return str(&e->placeholder);
    if (key == "maxLength") return integer(&e->maxLength);
    if (key == "textColor") return optRgb(&e->textColor);
    // Stored as the numbers LayoutEntry documents, so "center" becomes 1; any other word is an
    // error and not a default.
    if (key == "hAlign") {
        std::string a;
        if (!str(&a)) return false;
        if (a == "left")
            e->hAlign = 0;
        else if (a == "center")
            e->hAlign = 1;
        else if (a == "right")
            e->hAlign = 2;
        else
            return ctx->fail(where, "\"hAlign\" must be left, center or right");
        return true;
    }
    if (key == "percent") return num(&e->percent);
    if (key == "direction") return str(&e->direction);
    if (key == "innerSize") return optPair(&e->innerSize);
    if (key == "enabled") return flag(&e->enabled);
    if (key == "bright") return flag(&e->bright);
    if (key == "touchEnabled") return flag(&e->touchEnabled);
    if (key == "scale9") return flag(&e->scale9);
    if (key == "clipping") return flag(&e->clipping);
    if (key == "bounce") return flag(&e->bounce);
    if (key == "pressedZoom") return flag(&e->pressedZoom);
    if (key == "backgroundColor") return optRgb(&e->backgroundColor);
    if (key == "backgroundOpacity") return integer(&e->backgroundOpacity);
    if (key == "children") {
        if (!v.is_array()) return ctx->fail(where, "\"children\" must be an array");
        // Sized once before the loop, so the address passed for each child stays valid while it is
        // filled.
        e->children.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // Errors name entries by index: root/0/2 is the third child of the root's first child.
            if (!parseEntry(v[i], where + "/" + std::to_string(i), &e->children[i], ctx)) return false;
        }
        return true;
    }
    // Returning true lets a layout with unfamiliar keys still load.
    ctx->warn(where, "unknown key \"" + key + "\"");
    return true;
}

bool parseEntry(const json& j, const std::string& where, LayoutEntry* e, Context* ctx) {
    if (!j.is_object()) return ctx->fail(where, "an entry must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Rebuilt for each key, because the name can appear in messages only once it has been
        // read. The library visits keys in alphabetical order, so an error in "anchor" shows no
        // name and one in "opacity" does.
        const std::string here = where + (e->name.empty() ? "" : "(" + e->name + ")");
        if (!parseKey(it.key(), it.value(), here, e, ctx)) return false;
    }
    // Tested after the loop, since only then is it known that no "type" key came; an empty string
    // counts as missing.
    if (e->type.empty()) return ctx->fail(where, "entry without \"type\"");
    if (e->opacity && (*e->opacity < 0 || *e->opacity > 255)) return ctx->fail(where, "\"opacity\" must be 0..255");
    return true;
}

// Fills t as it reads, so after a failure t may be half filled; parse therefore passes a local and
// drops it. Each section may be absent.
bool parseTimeline(const json& j, TimelineData* t, Context* ctx) {
    const std::string where = "timeline";
    if (!j.is_object()) return ctx->fail(where, "must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "duration") {
            if (!v.is_number_integer() || v.get<int>() < 0)
                return ctx->fail(where, "\"duration\" must be a frame count");
            t->duration = v.get<int>();
        } else if (key == "animations") {
            if (!v.is_array()) return ctx->fail(where, "\"animations\" must be an array");
            for (const json& a : v) {
                TimelineData::Animation anim;
                // value gives a null JSON for an absent key, so one type test covers both missing
                // and wrong fields. is_object comes first because value throws on anything else.
                if (!a.is_object() || !a.value("name", json()).is_string() ||
                    !a.value("start", json()).is_number_integer() ||
                    !a.value("end", json()).is_number_integer())
                    return ctx->fail(where, "an animation needs name, start and end");
                anim.name = a["name"].get<std::string>();
                anim.start = a["start"].get<int>();
                anim.end = a["end"].get<int>();
                // A range of one frame, such as 30 to 30, is allowed. The end is not compared with
                // the duration here; LayoutLint does that.
                if (anim.start < 0 || anim.end < anim.start)
                    return ctx->fail(where, "animation \"" + anim.name + "\" has a bad frame range");
                t->animations.push_back(anim);
            }
        } else if (key == "events") {
            if (!v.is_array()) return ctx->fail(where, "\"events\" must be an array");
            for (const json& ev : v) {
                if (!ev.is_object() || !ev.value("frame", json()).is_number_integer() ||
                    !ev.value("name", json()).is_string())
                    return ctx->fail(where, "an event needs frame and name");
                // Kept in file order; ActionTimeline compares the frames one by one, so the list
                // needs no sorting.
                t->events.push_back({ev["frame"].get<int>(), ev["name"].get<std::string>()});
            }
        } else if (key == "tracks") {
            if (!v.is_array()) return ctx->fail(where, "\"tracks\" must be an array");
            for (const json& tr : v) {
                TimelineData::Track track;
                if (!tr.is_object() || !tr.value("property", json()).is_string() ||
                    !tr.value("frames", json()).is_array())
                    return ctx->fail(where, "a track needs property and frames");
                // "node" may be left out; an empty path animates the node the timeline runs on.
                if (tr.contains("node")) {
                    if (!tr["node"].is_string()) return ctx->fail(where, "\"node\" must be a path");
                    track.node = tr["node"].get<std::string>();
                }
                const std::string prop = tr["property"].get<std::string>();
                // Has to come before the keys, whose expected shape depends on the property.
                if (!TimelineData::propertyFromName(prop, &track.property))
                    return ctx->fail(where, "unknown track property \"" + prop + "\"");
                const int count = TimelineData::valueCount(track.property);
                for (const json& k : tr["frames"]) {
                    TimelineData::KeyFrame key;
                    if (!k.is_object() || !k.value("frame", json()).is_number_integer() ||
                        !k.contains("value"))
                        return ctx->fail(where, "a key frame needs frame and value");
                    key.frame = k["frame"].get<int>();
                    const json& val = k["value"];
                    if (count == 1) {
                        // A key may be written as true or false, which become 1 and 0; for
                        // visibility ActionTimeline shows the node from 0.5 up.
                        if (val.is_boolean())
                            key.value[0] = val.get<bool>() ? 1.0f : 0.0f;
                        else if (val.is_number())
                            key.value[0] = val.get<float>();
                        else
                            return ctx->fail(where, "a " + prop + " key needs one value");
                    } else if (track.property == TimelineData::Property::Scale && val.is_number()) {
                        // As with an entry's scale, one number stands for both axes: 1.5 gives 1.5
                        // and 1.5.
                        key.value[0] = key.value[1] = val.get<float>();
                    } else {
                        if (!val.is_array() || static_cast<int>(val.size()) != count)
                            return ctx->fail(where,
                                             "a " + prop + " key needs " + std::to_string(count) + " values");
                        for (int i = 0; i < count; ++i) {
                            if (!val[i].is_number()) return ctx->fail(where, "key values must be numbers");
                            key.value[i] = val[i].get<float>();
                        }
                    }
                    if (k.contains("tween")) {
                        if (!k["tween"].is_boolean())
                            return ctx->fail(where, "\"tween\" must be true or false");
                        key.tween = k["tween"].get<bool>();
                    }
                    track.frames.push_back(key);
                }
                // Keys may be listed in any order, but sampling gets them by rising frame. Frames
                // 30, 0, 30 become 0, 30, 30, with the two at 30 still in file order.
                std::stable_sort(track.frames.begin(), track.frames.end(),
                                 [](const auto& a, const auto& b) { return a.frame < b.frame; });
                t->tracks.push_back(std::move(track));
            }
        } else {
            ctx->warn(where, "unknown key \"" + key + "\"");
        }
    }
    return true;
}

}  // namespace

const std::vector<std::string>& LayoutParser::knownTypes() {
    // parse does not consult this list, so a layout with an unlisted type still parses.
    static const std::vector<std::string> kTypes = {
        "Node",   "Sprite",     "ImageView", "Button", "Text",      "BitmapFontLabel", "LoadingBar",
        "Slider", "ScrollView", "PageView",  "Panel",  "TextField", "ProjectNode"};
    return kTypes;
}

bool LayoutParser::isKnownType(const std::string& type) {
    const auto& t = knownTypes();
    // The match is exact, so "sprite" is not known.
    return std::find(t.begin(), t.end(), type) != t.end();
}

// out is reset at the start and again on failure, so nothing of an earlier or half-read document
// remains. error and warnings may both be null; warnings gathered before a failure stay in the
// list.
bool LayoutParser::parse(const std::string& text, LayoutDocument* out, std::string* error,
                         std::vector<std::string>* warnings) {
    Context ctx;
    ctx.warnings = warnings;
    *out = LayoutDocument();
    try {
        // With exceptions turned off, bad syntax gives a discarded value instead of a throw; the
        // catch below turns errors thrown by later JSON calls into an ordinary message.
        const json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) {
            ctx.fail("file", "not valid JSON");
        } else if (!doc.is_object() || !doc.contains("root")) {
            ctx.fail("file", "needs a \"root\" entry");
        } else if (parseEntry(doc["root"], "root", &out->root, &ctx)) {
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                if (it.key() == "root") continue;
                if (it.key() == "timeline") {
                    TimelineData t;
                    // Leaving the loop is enough, as the recorded error is tested below and t is
                    // never stored.
                    if (!parseTimeline(it.value(), &t, &ctx)) break;
                    out->timeline = std::move(t);
                } else if (it.key() != "version") {
                    // "version" is accepted without its value being read.
                    ctx.warn("file", "unknown key \"" + it.key() + "\"");
                }
            }
        }
    } catch (const std::exception& e) {
        ctx.fail("file", e.what());
    }
    if (!ctx.error.empty()) {
        if (error) *error = ctx.error;
        *out = LayoutDocument();
        return false;
    }
    return true;
}

}  // namespace engine
