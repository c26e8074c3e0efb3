/*
 * Shows the picture of one ailment, chosen by its number from a fixed table. The table follows the
 * order of STATUS_BUG_TYPE, so a new ailment needs its picture at the same place. The current type
 * is remembered, and setting it again costs nothing.
 */
#include "Csb/SceneBattle/PartsStatusBugIcon.h"

#include <string>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsStatusBugIconReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Sprite.h"

namespace {

// Indexed by STATUS_BUG_TYPE. Strings made once: the list pages through its icons every second.
const std::string kPictures[PartsStatusBugIcon::COUNT] = {
    "bufficon_attack_ban.png",     "bufficon_skill_ban.png", "bufficon_poizon.png",
    "bufficon_paralyze.png",       "bufficon_sleep.png",     "bufficon_panic.png",
    "bufficon_ikari.png",          "bufficon_kabau.png",     "bufficon_refrect_attack.png",
    "bufficon_refrect_magick.png", "bufficon_heal_jojo.png",
};

}  // namespace

PartsStatusBugIcon* PartsStatusBugIcon::create() {
    auto* i = new PartsStatusBugIcon();
    if (!i->init()) {
        i->release();
        return nullptr;
    }
    i->autorelease();
    return i;
}

PartsStatusBugIcon* PartsStatusBugIcon::createNode() {
    PartsStatusBugIconReader::registerReader();
    auto* i = dynamic_cast<PartsStatusBugIcon*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!i) GAME_ASSERT_REPORT();
    return i;
}

const char* PartsStatusBugIcon::pictureOf(int type) {
    // NONE (-1) and COUNT both give null. The pointer leads into the static table, so the caller
    // must not free it.
    return type >= 0 && type < COUNT ? kPictures[type].c_str() : nullptr;
}

void PartsStatusBugIcon::onAssignMemberVariable() {
    icon_ = dynamic_cast<engine::Sprite*>(getChildByName("icon"));
    if (!icon_) GAME_ASSERT_REPORT();
}

void PartsStatusBugIcon::setStatusBugType(int type) {
    // A fresh icon has type NONE, so setting NONE on it returns here without a report.
    if (type == type_) return;
    // This check also keeps the table index below in range. A refused type leaves the old type and
    // picture in place.
    if (!pictureOf(type) || !icon_) {
        GAME_ASSERT_REPORT();
        return;
    }
    type_ = type;
    if (!icon_->setTexture(kPictures[type])) GAME_ASSERT_REPORT();
}
