/*
 * Turns a row's file name and size into a keyframed figure and prints it as JSON text. design()
 * picks a designer function by name, the designer fills a Figure with parts and motions, and
 * build() writes these out, followed by the picture variants that match the parts. partNames()
 * runs the same design, so its names agree with those build() writes. Nothing is kept between
 * calls. Frames count from 0, so a motion of 40 frames ends at frame 39.
 */
#include "FigureBuilder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace {

using nlohmann::json;

// Position is relative to the figure's origin, with y growing upwards. The defaults mean "at the
// origin, full size, opaque", which is why {} serves as a plain pose throughout.
struct Pose {
    double x = 0, y = 0, sx = 1, sy = 1, rot = 0, alpha = 1;
};

struct PartSpec {
    std::string name;  // full part name; the picture is "<name>.png"
    int w = 0, h = 0;  // picture size for the art tool
    Pose rest;
};

// Holds a complete pose, not a change from the rest pose. The designers list keys in rising frame
// order and keep them below the motion's frame count.
struct Key {
    int frame;
    Pose pose;
};

// Tracks are written as a JSON object keyed by part name, so a part may have at most one track per
// motion. A part without a track has just its rest pose to define it.
struct MotionSpec {
    std::string name;
    int frames = 0;
    std::vector<std::pair<std::string, std::vector<Key>>> tracks;  // by part name
    std::vector<std::pair<int, std::string>> userData;
};

struct Figure {
    std::vector<PartSpec> parts;
    std::vector<MotionSpec> motions;
};

constexpr int kFps = 30;

enum class Kind { Character, Enemy, Effect, Death, ItemDrop, GachaMachine, GachaMachine11, OneShot };

// A string shorter than the prefix compares unequal, so short names need no length check.
bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The machine names are compared in full, so "sys_gacha_machine_11" cannot be taken for
// "sys_gacha_machine" whatever the order of the tests. An unknown name is no error: it becomes a
// OneShot.
Kind kindOf(const std::string& file) {
    if (startsWith(file, "chara_")) return Kind::Character;
    if (startsWith(file, "enemy_")) return Kind::Enemy;
    if (startsWith(file, "effect_")) return Kind::Effect;
    if (file == "sys_dead") return Kind::Death;
    if (file == "sys_item_drop") return Kind::ItemDrop;
    if (file == "sys_gacha_machine_11") return Kind::GachaMachine11;
    if (file == "sys_gacha_machine") return Kind::GachaMachine;
    return Kind::OneShot;
}

// Works on a copy, so calls nest: at(scaled({}, 1.1), 0, 50) keeps the scale and replaces the
// position.
Pose at(Pose p, double x, double y) {
    p.x = x;
    p.y = y;
    return p;
}

// Alpha is replaced too: leaving it out makes the pose opaque, whatever alpha it came with.
Pose scaled(Pose p, double s, double alpha = 1) {
    p.sx = p.sy = s;
    p.alpha = alpha;
    return p;
}

// A battle figure stands on its origin: one body part centred half its height up.
Figure battler(const FigureBuilder::Row& row, bool secondAttack) {
    const double w = static_cast<double>(row.width), h = static_cast<double>(row.height);
    Figure f;
    Pose rest;
    // A picture 200 high gets y = 100, which puts its lower edge on the origin.
    rest.y = h / 2;
    const std::string body = row.fileName + "_body";
    f.parts.push_back({body, row.width, row.height, rest});

    // Slightly wider and flatter at mid-motion. The last key equals the first, so the motion can
    // repeat without a jump.
    Pose breathe = rest;
    breathe.y += 3;
    breathe.sx = 1.02;
    breathe.sy = 0.97;
    f.motions.push_back({"stay/anime_1", 40, {{body, {{0, rest}, {20, breathe}, {39, rest}}}}, {}});

    // Offsets scale with the picture, so large and small figures move alike. At a width of 200 the
    // body draws back to x = -14, strikes at 52 and passes 26 on its way to rest.
    Pose windUp = rest, strike = rest, follow = rest;
    windUp.x = -0.07 * w;
    windUp.rot = -10;
    strike.x = 0.26 * w;
    strike.rot = 14;
    strike.sx = strike.sy = 1.08;
    follow.x = 0.13 * w;
    follow.rot = 4;
    f.motions.push_back({"attack/anime_1",
                         24,
                         {{body, {{0, rest}, {6, windUp}, {10, strike}, {16, follow}, {23, rest}}}},
                         {}});

    if (secondAttack) {
        Pose leap = rest, slam = rest;
        leap.x = 0.07 * w;
        // At a height of 200 the body rises from y = 100 to 156, and the slam brings it down to
        // 106 before it settles at rest.
        leap.y = rest.y + 0.28 * h;
        leap.rot = -24;
        slam.x = 0.24 * w;
        slam.y = rest.y + 6;
        slam.rot = 18;
        slam.sx = slam.sy = 1.1;
        f.motions.push_back(
            {"attack_2/anime_1", 24, {{body, {{0, rest}, {8, leap}, {13, slam}, {23, rest}}}}, {}});
    }
    return f;
}

// A burst centred on the origin that grows and fades.
MotionSpec burst(const std::string& motion, const std::string& part, int frames) {
    // Integer division: 20 frames give a peak at 8 and a last key at 19. Below 3 frames the peak
    // would fall on frame 0 together with the first key.
    const int peak = frames * 2 / 5;
    return {motion,
            frames,
            {{part, {{0, scaled({}, 0.4)}, {peak, scaled({}, 1.1)}, {frames - 1, scaled({}, 1.3, 0.0)}}}},
            {}};
}

Figure effect(const FigureBuilder::Row& row) {
    Figure f;
    const std::string flash = row.fileName + "_flash";
    f.parts.push_back({flash, row.width, row.height, {}});
    f.motions.push_back(burst("show/anime_1", flash, 20));
    return f;
}

// The smoke rises by 50 while it widens and fades out.
Figure death(const FigureBuilder::Row& row) {
    Figure f;
    const std::string smoke = row.fileName + "_smoke";
    f.parts.push_back({smoke, row.width, row.height, {}});
    f.motions.push_back({"dead/anime_1",
                         24,
                         {{smoke,
                           {{0, scaled({}, 0.6)},
                            {10, at(scaled({}, 1.1, 0.9), 0, 20)},
                            {23, at(scaled({}, 1.4, 0.0), 0, 50)}}}},
                         {}});
    return f;
}

// A box that falls and lands; its second motion bursts it into coins.
Figure itemDrop(const FigureBuilder::Row& row) {
    Figure f;
    const std::string box = row.fileName + "_box", coin = row.fileName + "_coin";
    // 48 is half the box's height of 96, so the box stands on the origin. Changing one means
    // changing the other.
    const Pose ground = at({}, 0, 48);
    // The coin has no track in "show/anime_1", so its rest pose has to be transparent to keep it
    // out of sight while the box falls.
    Pose hiddenCoin = at({}, 0, 40);
    hiddenCoin.alpha = 0;
    f.parts.push_back({box, 96, 96, ground});
    f.parts.push_back({coin, 64, 64, hiddenCoin});
    f.motions.push_back(
        {"show/anime_1",
         30,
         {{box, {{0, at({}, 0, 260)}, {12, ground}, {16, at({}, 0, 70)}, {20, ground}, {29, ground}}}},
         {}});
    Pose coinUp = at({}, 0, 60), coinHigh = at({}, 0, 120), coinGone = at({}, 0, 150);
    coinGone.alpha = 0;
    // The box starts at the ground pose where "show/anime_1" ended, so the two motions join. The
    // coin is fully opaque at frame 6, before the box has vanished at 8.
    f.motions.push_back({"show_2/anime_1",
                         24,
                         {{box, {{0, ground}, {8, at(scaled({}, 1.2, 0.0), 0, 48)}}},
                          {coin, {{0, hiddenCoin}, {6, coinUp}, {16, coinHigh}, {23, coinGone}}}},
                         {}});
    return f;
}

// A machine is one full-figure body that pulses while idle and shakes while it draws, plus the
// capsules it drops. Capsule pictures are shared by both machines and are the ones the
// change-parts sets 105 and 106 swap in, so one drawing serves every use.
const char* const kCapsule = "capsule_1";

// Appends the body to the figure and returns its name, which the motions must use as their track
// name.
std::string machineBody(const FigureBuilder::Row& row, Figure& f) {
    const std::string body = row.fileName + "_body";
    f.parts.push_back({body, row.width, row.height, {}});
    return body;
}

MotionSpec machineIdle(const std::string& body) {
    Pose pulse;
    pulse.sx = 1.01;
    pulse.sy = 0.99;
    return {"stay/anime_1", 60, {{body, {{0, {}}, {30, pulse}, {59, {}}}}}, {}};
}

// Rarer draws shake harder.
MotionSpec machineDraw(const std::string& body, int rank, int frames) {
    // The two equal keys hold the machine still for the first 60 frames.
    std::vector<Key> keys{{0, {}}, {60, {}}};
    // Ranks 1, 2 and 3 shake 6, 10 and 14 to each side.
    const double amplitude = 2.0 + 4.0 * static_cast<double>(rank);
    for (int i = 0; i < 4; ++i) {
        Pose p = at({}, (i % 2 ? amplitude : -amplitude), 0);
        p.rot = i % 2 ? 2.0 : -2.0;
        // Four swings at frames 70, 80, 90 and 100, left first, with the tilt changing sign along
        // with the offset.
        keys.push_back({70 + 10 * i, p});
    }
    // Back to the plain pose at 110, so the frame count passed in must be greater than 110.
    keys.push_back({110, {}});
    return {"gacha_" + std::to_string(rank) + "/anime_1", frames, {{body, keys}}, {}};
}

Pose capsuleAt(double y, double alpha, double scale = 1) {
    Pose p = at({}, 0, y);
    p.sx = p.sy = scale;
    p.alpha = alpha;
    return p;
}

// The single machine drops one capsule whose colour tells the rarity.
Figure gachaMachine(const FigureBuilder::Row& row) {
    Figure f;
    const std::string body = machineBody(row, f);
    const std::string capsules[] = {kCapsule, std::string(kCapsule) + "_ssr", std::string(kCapsule) + "_ur"};
    // All three capsules start transparent. A draw motion has a track for just one of them, so the
    // other two stay at this hidden rest pose.
    for (const std::string& c : capsules) f.parts.push_back({c, 120, 120, capsuleAt(-300, 0)});
    f.motions.push_back(machineIdle(body));
    for (int rank = 1; rank <= 3; ++rank) {
        MotionSpec s = machineDraw(body, rank, 200);
        // Ranks start at 1 and the array at 0: rank 1 drops the plain capsule, 2 the "_ssr" one
        // and 3 the "_ur" one. It stays hidden until the machine has stopped shaking, falls,
        // bounces once and grows at the end.
        s.tracks.push_back({capsules[rank - 1],
                            {{0, capsuleAt(-300, 0)},
                             {130, capsuleAt(-300, 0)},
                             {132, capsuleAt(-300, 1)},
                             {145, capsuleAt(-440, 1)},
                             {152, capsuleAt(-410, 1)},
                             {158, capsuleAt(-440, 1)},
                             {170, capsuleAt(-440, 1)},
                             {199, capsuleAt(-440, 1, 1.3)}}});
        f.motions.push_back(std::move(s));
    }
    return f;
}

constexpr int kElevenCapsules = 11;
constexpr int kFirstCapsuleFrame = 100;
// Must stay above 9: a capsule's last key lies 9 frames after its start, and the next capsule's
// first key has to come later than that.
constexpr int kCapsuleInterval = 10;

// The eleven machine drops its capsules one by one; an event where each appears lets the game
// show that capsule's rarity by swapping the capsule picture.
Figure gachaMachine11(const FigureBuilder::Row& row) {
    Figure f;
    const std::string body = machineBody(row, f);
    f.parts.push_back({kCapsule, 120, 120, capsuleAt(-300, 0)});
    f.motions.push_back(machineIdle(body));
    // 100 + 11 * 10 + 20 = 230 frames. The eleventh capsule starts at 200 and has its last key at
    // 209, which leaves a short pause at the end.
    const int frames = kFirstCapsuleFrame + kElevenCapsules * kCapsuleInterval + 20;
    for (int rank = 1; rank <= 3; ++rank) {
        MotionSpec s = machineDraw(body, rank, frames);
        // One part plays all eleven capsules in turn: it appears at the outlet, falls for 7
        // frames, is transparent 2 frames later and then starts again from the top.
        std::vector<Key> keys{{0, capsuleAt(-300, 0)}};
        for (int n = 0; n < kElevenCapsules; ++n) {
            const int start = kFirstCapsuleFrame + n * kCapsuleInterval;
            keys.push_back({start, capsuleAt(-300, 1)});
            keys.push_back({start + 7, capsuleAt(-440, 1)});
            keys.push_back({start + 9, capsuleAt(-440, 0)});
            // Event numbers start at 1: CHANGE_CAPSULE_1 comes at frame 100 and CHANGE_CAPSULE_11
            // at 200. The event shares its frame with the key that shows the capsule.
            s.userData.push_back({start, "CHANGE_CAPSULE_" + std::to_string(n + 1)});
        }
        s.tracks.push_back({kCapsule, keys});
        f.motions.push_back(std::move(s));
    }
    return f;
}

// Short system animations by name; anything else gets a plain burst.
Figure oneShot(const FigureBuilder::Row& row) {
    Figure f;
    const std::string& n = row.fileName;
    if (n == "sys_hit") {
        const std::string spark = n + "_spark";
        f.parts.push_back({spark, row.width, row.height, {}});
        Pose a = scaled({}, 0.5), b = scaled({}, 1.2), c = scaled({}, 1.4, 0.0);
        b.rot = 20;
        c.rot = 40;
        f.motions.push_back({"show/anime_1", 12, {{spark, {{0, a}, {4, b}, {11, c}}}}, {}});
    } else if (n == "sys_capture") {
        const std::string ring = n + "_ring";
        f.parts.push_back({ring, row.width, row.height, {}});
        f.motions.push_back({"show/anime_1",
                             30,
                             {{ring,
                               {{0, scaled({}, 0.2)},
                                {10, scaled({}, 1.0)},
                                {22, scaled({}, 1.05)},
                                {29, scaled({}, 1.2, 0.0)}}}},
                             {}});
    } else if (n == "sys_diamond") {
        const std::string gem = n + "_gem";
        // The gem has a fixed size; the row's width and height still go into the file as the
        // figure's size.
        f.parts.push_back({gem, 64, 64, {}});
        f.motions.push_back({"show/anime_1",
                             36,
                             {{gem,
                               {{0, scaled({}, 0.5)},
                                {8, at(scaled({}, 1.1), 0, 50)},
                                {24, at({}, 0, 70)},
                                {35, at(scaled({}, 1.0, 0.0), 0, 90)}}}},
                             {}});
    } else if (n == "sys_fade") {
        const std::string screen = n + "_screen";
        f.parts.push_back({screen, row.width, row.height, {}});
        // Fades in to frame 14 and out from 15. The two opaque keys in the middle mark the point
        // where the screen is fully covered.
        f.motions.push_back({"show/anime_1",
                             30,
                             {{screen,
                               {{0, scaled({}, 1, 0)},
                                {14, scaled({}, 1, 1)},
                                {15, scaled({}, 1, 1)},
                                {29, scaled({}, 1, 0)}}}},
                             {}});
    } else if (n == "sys_capsule_open") {
        const std::string shell = n + "_shell";
        f.parts.push_back({shell, 120, 120, {}});
        // The shell is already transparent at frame 14; the equal key at 23 keeps it so to the
        // end.
        f.motions.push_back({"show/anime_1",
                             24,
                             {{shell,
                               {{0, scaled({}, 1)},
                                {6, scaled({}, 1.15)},
                                {10, scaled({}, 0.9)},
                                {14, scaled({}, 1.3, 0.0)},
                                {23, scaled({}, 1.3, 0.0)}}}},
                             {}});
    } else {
        const std::string main = n + "_main";
        f.parts.push_back({main, row.width, row.height, {}});
        f.motions.push_back(burst("show/anime_1", main, 20));
    }
    return f;
}

Figure design(const FigureBuilder::Row& row) {
    // There is no default case, so a compiler that checks switches over enums can point out a Kind
    // that is not handled here.
    switch (kindOf(row.fileName)) {
        case Kind::Character:
            return battler(row, row.secondAttack);
        case Kind::Enemy:
            // Enemies never get the second attack, even when the row asks for one.
            return battler(row, false);
        case Kind::Effect:
            return effect(row);
        case Kind::Death:
            return death(row);
        case Kind::ItemDrop:
            return itemDrop(row);
        case Kind::GachaMachine:
            return gachaMachine(row);
        case Kind::GachaMachine11:
            return gachaMachine11(row);
        case Kind::OneShot:
            break;
    }
    return oneShot(row);
}

// Thousandths are finer than any frame shows and keep the files free of rounding noise.
double tidy(double v) {
    // Adding 0.0 turns a negative zero into a plain one: -0.0004 rounds to -0.0 and would
    // otherwise be printed with its sign.
    return std::round(v * 1000.0) / 1000.0 + 0.0;
}

json pair(double a, double b) {
    return json::array({tidy(a), tidy(b)});
}

// Adds the pose to the fields already in `out`. A json object sorts its keys, so the order of
// these assignments does not affect the text.
json poseFields(const Pose& p, json out) {
    out["position"] = pair(p.x, p.y);
    out["scale"] = pair(p.sx, p.sy);
    out["rotation"] = tidy(p.rot);
    out["alpha"] = tidy(p.alpha);
    return out;
}

// Cuts at the last dot, so "capsule_1.png" gives "capsule_1"; a name without a dot is returned
// whole.
std::string stemOf(const std::string& picture) {
    const size_t dot = picture.rfind('.');
    return dot == std::string::npos ? picture : picture.substr(0, dot);
}

// One entry per line (a key frame, a part), so the files read and diff well.
void list(std::ostringstream& out, const std::vector<json>& items, const char* indent) {
    out << "[";
    for (size_t i = 0; i < items.size(); ++i) out << (i ? ",\n" : "\n") << indent << items[i].dump();
    // Skipping the first character of `indent` puts the closing bracket one column further left
    // than the items. The indent must therefore not be empty.
    out << "\n" << (indent + 1) << "]";
}

}  // namespace

std::vector<std::string> FigureBuilder::partNames(const Row& row) {
    std::vector<std::string> names;
    for (const PartSpec& p : design(row).parts) names.push_back(p.name);
    return names;
}

std::string FigureBuilder::build(const Row& row, const std::vector<Variant>& variants) {
    const Figure f = design(row);
    std::ostringstream out;
    // The outer layout is written by hand to control the line breaks. Names still go through json,
    // which quotes and escapes them.
    out << "{\n \"version\": 1,\n \"name\": " << json(row.fileName).dump()
        << ",\n \"size\": " << json::array({row.width, row.height}).dump() << ",\n \"parts\": ";
    std::vector<json> parts;
    for (const PartSpec& p : f.parts) {
        json part = poseFields(p.rest, {{"name", p.name}, {"picture", p.name + ".png"}});
        part["size"] = json::array({p.w, p.h});
        parts.push_back(part);
    }
    list(out, parts, "  ");
    out << ",\n \"motions\": [";
    for (size_t mi = 0; mi < f.motions.size(); ++mi) {
        const MotionSpec& m = f.motions[mi];
        out << (mi ? ",\n" : "\n") << "  {\"name\": " << json(m.name).dump() << ", \"frames\": " << m.frames
            << ", \"fps\": " << kFps << ",\n   \"tracks\": {";
        for (size_t ti = 0; ti < m.tracks.size(); ++ti) {
            std::vector<json> keys;
            for (const Key& k : m.tracks[ti].second) keys.push_back(poseFields(k.pose, {{"frame", k.frame}}));
            out << (ti ? ",\n" : "\n") << "    " << json(m.tracks[ti].first).dump() << ": ";
            list(out, keys, "     ");
        }
        out << "}";
        // The key is left out when a motion has no events.
        if (!m.userData.empty()) {
            std::vector<json> events;
            for (const auto& [frame, name] : m.userData) events.push_back({{"frame", frame}, {"name", name}});
            out << ",\n   \"userData\": ";
            list(out, events, "    ");
        }
        out << "}";
    }
    out << "\n ]";
    std::vector<json> listed;
    for (const Variant& v : variants) {
        for (const PartSpec& p : f.parts) {
            // A variant for a part this figure lacks is skipped, so callers can pass the variants
            // of all figures at once.
            if (p.name != stemOf(v.partImage)) continue;
            // The replacement is listed with the size of the part it stands in for.
            listed.push_back({{"set", v.set},
                              {"part", p.name},
                              {"picture", v.replaceImage},
                              {"size", json::array({p.w, p.h})}});
        }
    }
    if (!listed.empty()) {
        out << ",\n \"variants\": ";
        list(out, listed, "  ");
    }
    out << "\n}\n";
    return out.str();
}
