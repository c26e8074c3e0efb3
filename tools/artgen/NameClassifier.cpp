/*
 * Works out from a file name alone what to draw: kind, size, button state, numbers, element,
 * rarity and seed. classify reduces the name to a lower-case stem, takes the first matching rule
 * of a table, and then lets the master data override what the words suggested. The same name and
 * master data give the same request, so drawings can be repeated.
 */
#include "NameClassifier.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "MasterData.h"
#include "Palette.h"
#include "Random.h"

namespace artgen {

namespace {

// One line of the table: stems that match any of the patterns get this kind and, unless something
// better is known, this size. Several rules may share a kind to give it different sizes, as the
// three for buttons do.
struct Rule {
    Kind kind;
    const char* name;
    const char* patterns;  // words the stem contains; "^word" must start it
    int w, h;
};

// First match wins, so the specific families come before the broad words.
const Rule kRules[] = {
    {Kind::Transparent, "transparent", "^toumei ^transparent ^invisible", 32, 32},
    {Kind::Character, "character", "^chara_ ^chara", 160, 160},
    {Kind::Enemy, "enemy", "^enemy_ ^monster_body", 160, 160},
    {Kind::Effect, "effect", "^effect_ ^fx_ _main _burst", 200, 200},
    {Kind::Item, "item", "^item_", 96, 96},
    {Kind::ShopProduct, "shop product", "^shop_", 160, 160},
    {Kind::QuestCell, "quest cell", "^quest_cell ^quest_banner", 600, 150},
    {Kind::TitleLogo, "title logo", "logo ^title_text ^title_name", 640, 260},
    {Kind::Background, "background", "^bg_ background ^bg ^title_bg ^back_", 852, 1136},
    {Kind::BuffIcon, "modifier icon", "^bufficon ^buff_icon ^status_icon ^statusbug", 48, 48},
    {Kind::CommandIcon, "command icon", "command_icon ^skill_icon", 96, 96},
    {Kind::ElementIcon, "element icon", "^icon_element ^element_icon ^element_", 48, 48},
    {Kind::RarityFrame, "rarity frame", "^icon_bg ^icon_frame_ ^rarity_bg", 120, 120},
    {Kind::SelectFrame, "selection frame", "^icon_select ^select_frame ^cursor", 120, 120},
    {Kind::RarityText, "rarity text", "^ui_monster_font ^rarity_text ^rarity_font", 96, 48},
    {Kind::TextBadge, "text badge", "^font_ ^text_ ^txt_ ^label_ ^word_", 200, 60},
    {Kind::RankPlate, "rank plate", "^rank_table ^rank_plate ^rank_", 600, 110},
    {Kind::Tab, "footer tab", "^tab_ ^footer _tab_ _tabs", 140, 120},
    {Kind::Glow, "glow", "_light ^light glow", 256, 256},
    {Kind::Lever, "lever", "lever handle", 120, 120},
    {Kind::Chest, "chest", "_box ^box chest treasure", 96, 96},
    {Kind::Smoke, "smoke", "smoke puff cloud", 200, 200},
    {Kind::Capsule, "capsule", "capsule ^cap_", 120, 120},
    {Kind::Button, "long button", "^button_long ^btn_long", 300, 80},
    {Kind::Button, "small button", "^button_short ^btn_short mini", 160, 70},
    {Kind::Button, "button", "^btn ^button _btn button", 200, 80},
    {Kind::GachaMachine, "gacha machine", "machine", 640, 1136},
    {Kind::Coin, "coin", "coin", 64, 64},
    {Kind::Diamond, "diamond", "diamond ^dia_ _dia ^gem jewel", 64, 64},
    {Kind::Star, "star", "star", 24, 24},
    {Kind::Dot, "dot", "dot", 18, 18},
    {Kind::Gauge, "gauge", "gage gauge ^bar_ _bar hpbar loadingbar", 240, 24},
    {Kind::Ribbon, "ribbon", "flag ribbon banner", 420, 70},
    {Kind::Panel, "list cell", "^cell ^list _cell", 600, 140},
    {Kind::Panel, "panel", "popup frame window panel ^cell ^table board plate ^base ^list ^bar", 600, 400},
    {Kind::Glow, "glow", "light glow circle aura fade", 256, 256},
    {Kind::Spark, "spark", "tap hit spark slash flash ring capture", 64, 64},
    {Kind::Grave, "grave", "grave tomb dead", 96, 96},
    {Kind::Arrow, "arrow", "arrow yazirushi", 32, 32},
    {Kind::Icon, "icon", "^icon ^ico_ ^mark", 96, 96},
};

// Patterns are separated by spaces and one hit is enough. A word without '^' counts anywhere, even
// inside a longer word, so "dot" also matches "dotted".
bool matches(const std::string& stem, const char* patterns) {
    std::istringstream words(patterns);
    std::string w;
    while (words >> w) {
        // Compares the start of the stem with the word minus its '^'. A stem shorter than the word
        // does not match.
        if (w[0] == '^' ? stem.compare(0, w.size() - 1, w, 1, std::string::npos) == 0
                        : stem.find(w) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Turns "image/Enemy_12_3045.PNG" into "enemy_12_3045". The patterns and state suffixes are in
// lower case, so matching depends on this step.
std::string stemOf(const std::string& name) {
    std::string s = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    const size_t dot = s.find_last_of('.');
    if (dot != std::string::npos) s.erase(dot);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Takes runs of digits in order: "enemy_12_3045" gives 12 and 3045, and "chara_0010" gives 10.
// Signs are not read, and digits joined to letters count too.
std::vector<int> numbersIn(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        out.push_back(std::atoi(s.substr(i, j - i).c_str()));
        i = j;
    }
    return out;
}

// The stem must be longer than the suffix, so stripping cannot leave it empty.
bool endsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// A state suffix is dropped from the stem that seeds the drawing, so that the normal, pressed
// and disabled looks of one button share their shape and colour.
ButtonState stripState(std::string& stem) {
    static const std::pair<const char*, ButtonState> kSuffixes[] = {
        {"_pressed", ButtonState::Pressed},   {"_press", ButtonState::Pressed},
        {"_push", ButtonState::Pressed},      {"_down", ButtonState::Pressed},
        {"_selected", ButtonState::Pressed},  {"_p", ButtonState::Pressed},
        {"_disabled", ButtonState::Disabled}, {"_disable", ButtonState::Disabled},
        {"_dis", ButtonState::Disabled},      {"_off", ButtonState::Disabled},
        {"_blank", ButtonState::Disabled},    {"_gray", ButtonState::Disabled},
        {"_grey", ButtonState::Disabled},     {"_lock", ButtonState::Disabled},
        {"_d", ButtonState::Disabled},        {"_on", ButtonState::Normal},
        {"_normal", ButtonState::Normal},     {"_n", ButtonState::Normal}};
    // Removes one suffix at most: "btn_ok_pressed" becomes "btn_ok" and Pressed, while "btn_on_p"
    // becomes "btn_on" and stays Pressed.
    for (const auto& [suffix, state] : kSuffixes) {
        if (endsWith(stem, suffix)) {
            stem.erase(stem.size() - std::char_traits<char>::length(suffix));
            return state;
        }
    }
    return ButtonState::Normal;
}

// Characters and enemies take their element, rarity and boss mark from the master data.
void applyMaster(ArtRequest& r, const MasterData& master) {
    if (r.kind == Kind::Character) {
        // An id the master data lacks leaves the element and rarity that the name suggested.
        if (const auto* c = master.character(r.number(0))) {
            r.element = c->element;
            r.rarity = c->rarity;
        }
    } else if (r.kind == Kind::Enemy) {
        const int family = r.number(0);
        // The first number is the family and the second the character: "enemy_12_3045" looks up
        // character 3045. Without a second number, or with an unknown one, the element comes from
        // family 12 and the boss mark stays off.
        const int id = r.number(1, -1);
        const auto* c = id >= 0 ? master.character(id) : nullptr;
        // Replaces the element taken from words even when the family is unknown and the result is
        // -1. The rarity of an enemy is not touched.
        r.element = c ? c->element : master.familyElement(family);
        r.boss = c && c->boss;
    }
    const Size figure = master.figureSizeFor(r.stem);
    // Limited to kinds drawn as figures, so that an icon or panel whose stem happens to start with
    // an animation name keeps its rule's size.
    if (figure.w > 0 && figure.h > 0 &&
        (r.kind == Kind::Character || r.kind == Kind::Enemy || r.kind == Kind::Effect ||
         r.kind == Kind::GachaMachine)) {
        r.size = figure;
    }
}

}  // namespace

ArtRequest classify(const std::string& name, const MasterData& master) {
    ArtRequest r;
    r.name = name;
    r.stem = stemOf(name);
    // Kept when no rule matches, together with the default kind Generic.
    r.size = Size{96, 96};
    // The order of the table decides: "quest_banner_3" is a quest cell, although the later ribbon
    // rule would also match its "banner".
    for (const Rule& rule : kRules) {
        if (matches(r.stem, rule.patterns)) {
            r.kind = rule.kind;
            r.size = Size{rule.w, rule.h};
            break;
        }
    }
    std::string seedStem = r.stem;
    // Other kinds keep their endings, so an item called "item_d" is not taken for a disabled look
    // and its seed uses the whole stem.
    if (r.kind == Kind::Button || r.kind == Kind::Tab || r.kind == Kind::Star || r.kind == Kind::Dot ||
        r.kind == Kind::Icon || r.kind == Kind::Generic) {
        r.state = stripState(seedStem);
    }
    // Read from the full stem, while the seed below uses the stripped one. "btn_ok" and "btn_ok_p"
    // therefore share a seed but differ in state.
    r.numbers = numbersIn(r.stem);
    r.seed = hashString(seedStem);
    if (r.element < 0) r.element = elementFromWords(r.stem);
    r.rarity = rarityFromSuffix(r.stem);
    // Runs last because it needs the kind and numbers, and its values must win over those guessed
    // from the words.
    applyMaster(r, master);
    return r;
}

// A kind with several rules goes by its first, so every Button is reported as "long button" and
// every Panel as "list cell". Generic has no rule and falls through to the end.
const char* kindName(Kind kind) {
    for (const Rule& rule : kRules) {
        if (rule.kind == kind) return rule.name;
    }
    return "generic";
}

}  // namespace artgen
