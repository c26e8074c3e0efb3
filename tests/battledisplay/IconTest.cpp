// The icons over a battle object: the modifier icon and its turns, the ailment list and its
// pages, and the element icon.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Csb/SceneBattle/BattleTypes.h"
#include "Csb/SceneBattle/PartsBuffIcon.h"
#include "Csb/SceneBattle/PartsElementIcon.h"
#include "Csb/SceneBattle/PartsStatusBugIcon.h"
#include "Csb/SceneBattle/PartsStatusBugList.h"
#include "battledisplay/BattleDisplayFixture.h"
#include "engine/base/Scene.h"
#include "engine/ui/Sprite.h"

namespace {

// The battle vocabulary as the plain ints the widgets are asked about.
constexpr int detail(SKILL_DETAIL_TYPE t) {
    return static_cast<int>(t);
}
constexpr int ATK = detail(SKILL_DETAIL_TYPE::ATK);
constexpr int DEF = detail(SKILL_DETAIL_TYPE::DEF);
constexpr int SPEED = detail(SKILL_DETAIL_TYPE::SPEED);
constexpr int DAMAGE_CUT = detail(SKILL_DETAIL_TYPE::DAMAGE_CUT);
constexpr int HIT = detail(SKILL_DETAIL_TYPE::HIT);
constexpr int MAGIC_DEF = detail(SKILL_DETAIL_TYPE::MAGIC_DEF);
constexpr int MAGIC_DAMAGE_UP_ONE = detail(SKILL_DETAIL_TYPE::MAGIC_DAMAGE_UP_ONE);
constexpr int ATTACK_BAN = detail(SKILL_DETAIL_TYPE::ATTACK_BAN);
constexpr int SKILL_BAN = detail(SKILL_DETAIL_TYPE::SKILL_BAN);
constexpr int POISON = detail(SKILL_DETAIL_TYPE::POISON);
constexpr int REGENERATION = detail(SKILL_DETAIL_TYPE::REGENERATION);
constexpr int PARALYSIS = detail(SKILL_DETAIL_TYPE::PARALYSIS);
constexpr int SLEEP = detail(SKILL_DETAIL_TYPE::SLEEP);
constexpr int PANIC = detail(SKILL_DETAIL_TYPE::PANIC);
constexpr int ANGER = detail(SKILL_DETAIL_TYPE::ANGER);
constexpr int COVER = detail(SKILL_DETAIL_TYPE::COVER);
constexpr int REFLECT_ATTACK = detail(SKILL_DETAIL_TYPE::REFLECT_ATTACK);
constexpr int REFLECT_MAGIC = detail(SKILL_DETAIL_TYPE::REFLECT_MAGIC);

// What a battle object tells its icons.
struct FakeOwner {
    bool dead = false;
    std::map<int, float> skillRates;
    std::set<int> statusBugs;
    std::set<int> fallenSources;  // ailments whose source is dead

    // The callbacks hold this object's address and read its fields when asked, so a test can
    // change the fields later and the widget sees it. The object must outlive the use of the
    // widgets.
    PartsBuffIcon::Owner forBuffIcon() {
        return {[this] { return dead; },
                [this](int type) {
                    auto it = skillRates.find(type);
                    // An absent modifier reads as a rate of 0, the same as one that has no effect.
                    return it == skillRates.end() ? 0.0f : it->second;
                }};
    }
    PartsStatusBugList::Owner forStatusBugList() {
        return {[this] { return dead; }, [this](int type) { return statusBugs.count(type) > 0; },
                [this](int type) { return fallenSources.count(type) == 0; }};
    }
};

std::string pictureOf(const engine::Node* node, const char* sprite) {
    // The cast yields null both for a missing child and for a child that isn't a sprite. Either
    // way the caller gets a text that fails its comparison legibly.
    auto* s = dynamic_cast<const engine::Sprite*>(node->getChildByName(sprite));
    return s ? s->getResourceName() : "(no sprite)";
}

class IconTest : public BattleDisplayFixture {
protected:
    PartsBuffIcon* addBuffIcon() {
        PartsBuffIcon* icon = PartsBuffIcon::createNode();
        if (!icon) return nullptr;
        // The owner is in place before start(), so the icon has its answers from the outset. Tests
        // then run one frame before they look at what it picked.
        icon->setOwner(owner_.forBuffIcon());
        icon->start();
        scene()->addChild(icon);
        return icon;
    }
    PartsStatusBugList* addStatusBugList() {
        PartsStatusBugList* list = PartsStatusBugList::createNode();
        if (!list) return nullptr;
        list->setOwner(owner_.forStatusBugList());
        list->start();
        scene()->addChild(list);
        return list;
    }
    // Pictures of the visible icons, slot by slot; empty when the list itself is hidden.
    static std::vector<std::string> shown(const PartsStatusBugList* list) {
        std::vector<std::string> pictures;
        // The list is asked first, so a hidden one gives an empty result whatever its slots say.
        if (!list->isVisible()) return pictures;
        for (int i = 0; i < PartsStatusBugList::kIconCount; ++i) {
            const PartsStatusBugIcon* icon = list->getIcon(i);
            // Hidden slots are skipped, so the result keeps the order of the pictures but not
            // their slot numbers.
            if (icon->isVisible()) pictures.push_back(pictureOf(icon, "icon"));
        }
        return pictures;
    }

    // A member and not a local of the helpers, because the widgets keep callbacks into it after
    // the helpers return.
    FakeOwner owner_;
};

TEST_F(IconTest, BuffIconShowsTheModifierWithItsArrow) {
    struct Case {
        // The sign of the rate picks the arrow: -0.2 on SPEED gives the down icon, 0.3 on ATK the
        // up icon. A rate of exactly 0 gives none, even though the modifier is present in the map.
        std::map<int, float> rates;
        int icon;
        const char* picture;  // null: hidden
        // Read only when there is a picture; exactly one of the two arrows must then be visible.
        bool up;
    } cases[] = {
        {{{SPEED, -0.2f}}, PartsBuffIcon::ICON_SPEED_DOWN, "bufficon_speed.png", false},
        {{}, PartsBuffIcon::ICON_NONE, nullptr, false},
        {{{ATK, 0.3f}}, PartsBuffIcon::ICON_ATK_UP, "bufficon_attack.png", true},
        {{{DEF, 0.0f}}, PartsBuffIcon::ICON_NONE, nullptr, false},
        {{{DAMAGE_CUT, -0.1f}}, PartsBuffIcon::ICON_NONE, nullptr, false},  // no icon for a cut debuff
        {{{MAGIC_DEF, -0.5f}}, PartsBuffIcon::ICON_MAGIC_DEF_DOWN, "bufficon_defence_mahou.png", false},
        {{{MAGIC_DAMAGE_UP_ONE, 0.1f}},
         PartsBuffIcon::ICON_MAGIC_DAMAGE_UP_ONE,
         "bufficon_damageup_one.png",
         true},
        {{{HIT, -0.2f}}, PartsBuffIcon::ICON_HIT_DOWN, "bufficon_hit.png", false},
    };
    for (const Case& c : cases) {
        // The whole map is replaced, so no modifier of the previous row is left to compete for the
        // icon.
        owner_.skillRates = c.rates;
        PartsBuffIcon* icon = addBuffIcon();
        ASSERT_NE(icon, nullptr);
        frames(1);
        EXPECT_EQ(icon->getIconType(), c.icon);
        EXPECT_EQ(icon->isVisible(), c.picture != nullptr) << c.icon;
        if (c.picture) {
            EXPECT_EQ(pictureOf(icon, "icon"), c.picture);
            EXPECT_EQ(icon->getChildByName("yazirushi_up")->isVisible(), c.up) << c.icon;
            EXPECT_EQ(icon->getChildByName("yazirushi_down")->isVisible(), !c.up) << c.icon;
        }
        icon->removeFromParent();
    }
}

TEST_F(IconTest, BuffIconTakesTurnsEverySecondAndDropsEndedModifiers) {
    owner_.skillRates = {{ATK, 0.3f}, {HIT, -0.2f}};
    PartsBuffIcon* icon = addBuffIcon();
    ASSERT_NE(icon, nullptr);
    // The first frame makes the first pick. The later checks fall at frames 16, 46 and 76, about
    // the middle of each one-second turn, so a frame of rounding at a turn can't change the
    // outcome.
    frames(1);
    EXPECT_EQ(icon->getIconType(), PartsBuffIcon::ICON_ATK_UP);
    frames(15);
    EXPECT_EQ(icon->getIconType(), PartsBuffIcon::ICON_ATK_UP) << "a whole second each";
    frames(30);
    EXPECT_EQ(icon->getIconType(), PartsBuffIcon::ICON_HIT_DOWN);
    frames(30);
    EXPECT_EQ(icon->getIconType(), PartsBuffIcon::ICON_ATK_UP) << "wraps round";

    // Removed while ATK is on display. When the next turn comes HIT no longer holds, so the search
    // comes round to ATK again and must not blank the icon.
    owner_.skillRates.erase(HIT);
    frames(30);
    EXPECT_EQ(icon->getIconType(), PartsBuffIcon::ICON_ATK_UP) << "a lone modifier stays";
    EXPECT_TRUE(icon->isVisible());

    owner_.skillRates.clear();
    // A full second, enough for the next turn to find nothing that holds.
    frames(30);
    EXPECT_EQ(icon->getIconType(), PartsBuffIcon::ICON_NONE);
    EXPECT_FALSE(icon->isVisible());
}

TEST_F(IconTest, BuffIconSetTakesOnlyAnIconThatHolds) {
    owner_.skillRates = {{SPEED, -0.2f}};
    PartsBuffIcon* icon = addBuffIcon();
    ASSERT_NE(icon, nullptr);
    // No frame has run yet, so what the icon shows here can only come from set(). With SPEED at
    // -0.2 the up icon doesn't hold and the request changes nothing.
    icon->set(PartsBuffIcon::ICON_SPEED_UP);
    EXPECT_EQ(icon->getIconType(), PartsBuffIcon::ICON_NONE);
    icon->set(PartsBuffIcon::ICON_SPEED_DOWN);
    EXPECT_EQ(icon->getIconType(), PartsBuffIcon::ICON_SPEED_DOWN);
    // Neither the count nor the none value stands for a modifier, so check() has to refuse both
    // instead of looking them up.
    EXPECT_FALSE(icon->check(PartsBuffIcon::ICON_COUNT));
    EXPECT_FALSE(icon->check(PartsBuffIcon::ICON_NONE));
}

TEST_F(IconTest, ADeadOwnerHidesBothIconsAtOnce) {
    owner_.skillRates = {{ATK, 0.3f}};
    owner_.statusBugs = {POISON};
    PartsBuffIcon* icon = addBuffIcon();
    PartsStatusBugList* list = addStatusBugList();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(list, nullptr);
    frames(1);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(list->isVisible());
    owner_.dead = true;
    // A single frame has to be enough. Death can't wait for the next one-second turn as a change
    // of modifiers may.
    frames(1);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(list->isVisible());
}

TEST_F(IconTest, StatusBugListShowsAilmentsInOrderFiveAtATime) {
    // The set doesn't keep the order written here, so the order expected below is the list's own.
    // Eleven ailments at five a page make pages of 5, 5 and 1.
    owner_.statusBugs = {ATTACK_BAN, SKILL_BAN, POISON, REGENERATION,   PARALYSIS,    SLEEP,
                         PANIC,      ANGER,     COVER,  REFLECT_ATTACK, REFLECT_MAGIC};
    PartsStatusBugList* list = addStatusBugList();
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> pages[] = {
        {"bufficon_poizon.png", "bufficon_heal_jojo.png", "bufficon_paralyze.png", "bufficon_sleep.png",
         "bufficon_panic.png"},
        {"bufficon_kabau.png", "bufficon_ikari.png", "bufficon_attack_ban.png", "bufficon_skill_ban.png",
         "bufficon_refrect_attack.png"},
        {"bufficon_refrect_magick.png"},
    };
    frames(1);
    EXPECT_EQ(shown(list), pages[0]);
    for (int second = 1; second <= 3; ++second) {
        frames(30);
        // Seconds 1, 2 and 3 give indices 1, 2 and 0, so the third turn wraps to the first page.
        // The last page holds one icon, which also shows that the four unused slots are hidden.
        EXPECT_EQ(shown(list), pages[second % 3]) << "second " << second;
    }
}

TEST_F(IconTest, StatusBugListAlternatesSevenAilments) {
    // Seven ailments fill one page of five and leave the two reflects for the second.
    owner_.statusBugs = {POISON, SLEEP, PANIC, ATTACK_BAN, SKILL_BAN, REFLECT_ATTACK, REFLECT_MAGIC};
    PartsStatusBugList* list = addStatusBugList();
    ASSERT_NE(list, nullptr);
    frames(1);
    EXPECT_EQ(shown(list).size(), 5u);
    frames(30);
    EXPECT_EQ(shown(list),
              (std::vector<std::string>{"bufficon_refrect_attack.png", "bufficon_refrect_magick.png"}));
    frames(30);
    EXPECT_EQ(shown(list).size(), 5u);
    EXPECT_EQ(shown(list)[0], "bufficon_poizon.png");

    // Cured down to three with the second page due: back to the first.
    owner_.statusBugs = {POISON, SLEEP, PANIC};
    frames(30);
    EXPECT_EQ(shown(list),
              (std::vector<std::string>{"bufficon_poizon.png", "bufficon_sleep.png", "bufficon_panic.png"}));
}

TEST_F(IconTest, StatusBugListShowsCoverAndAngerOnlyWhileTheirSourceLives) {
    owner_.statusBugs = {COVER, ANGER, POISON};
    // Both ailments are still on the owner, but without a living source they take up no slot, and
    // poison stands alone.
    owner_.fallenSources = {COVER, ANGER};
    PartsStatusBugList* list = addStatusBugList();
    ASSERT_NE(list, nullptr);
    frames(1);
    EXPECT_EQ(shown(list), std::vector<std::string>{"bufficon_poizon.png"});

    // COVER's source is alive again, so it joins at the next turn, after poison as the list's
    // order has it.
    owner_.fallenSources = {ANGER};
    frames(30);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"bufficon_poizon.png", "bufficon_kabau.png"}));

    // The owner still has an ailment, yet it can't be shown, so the whole list hides and not just
    // its slots.
    owner_.statusBugs = {ANGER};
    frames(30);
    EXPECT_FALSE(list->isVisible()) << "nothing left to show";
    // A hidden list must go on asking its owner, or it could not come back once the source is
    // alive again.
    owner_.fallenSources.clear();
    frames(30);
    EXPECT_EQ(shown(list), std::vector<std::string>{"bufficon_ikari.png"});
}

TEST_F(IconTest, StatusBugIconRejectsUnknownTypes) {
    PartsStatusBugIcon* icon = PartsStatusBugIcon::createNode();
    ASSERT_NE(icon, nullptr);
    icon->setStatusBugType(PartsStatusBugIcon::SLEEP);
    EXPECT_EQ(pictureOf(icon, "icon"), "bufficon_sleep.png");
    // COUNT lies one past the last type. Refusing it must leave both the stored type and the
    // picture as they were, so the two can't disagree.
    icon->setStatusBugType(PartsStatusBugIcon::COUNT);
    EXPECT_EQ(icon->getStatusBugType(), PartsStatusBugIcon::SLEEP);
    EXPECT_EQ(pictureOf(icon, "icon"), "bufficon_sleep.png");
}

TEST_F(IconTest, ElementIconShowsThePictureOfEachElement) {
    const struct {
        int element;
        const char* picture;
    } cases[] = {
        {0, "icon_element_nomal.png"}, {1, "icon_element_fire.png"},  {2, "icon_element_water.png"},
        {3, "icon_element_wind.png"},  {4, "icon_element_soil.png"},  {5, "icon_element_light.png"},
        {6, "icon_element_dark.png"},  {7, "icon_element_nomal.png"}, {-1, "icon_element_nomal.png"},
    };
    PartsElementIcon* icon = PartsElementIcon::createNode();
    ASSERT_NE(icon, nullptr);
    for (const auto& c : cases) {
        icon->setElementType(c.element);
        EXPECT_EQ(pictureOf(icon, "icon"), c.picture) << c.element;
    }
}

}  // namespace
