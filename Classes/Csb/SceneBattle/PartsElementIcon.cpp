/*
 * Shows a character's element as one sprite texture, chosen by number from a table of picture
 * names. createNode loads the layout, onAssignMemberVariable finds the sprite in it, and
 * setElementType then swaps the texture through pictureOf.
 */
#include "Csb/SceneBattle/PartsElementIcon.h"

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsElementIconReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Sprite.h"

namespace {

// Indexed by ELEMENT_TYPE: normal, fire, water, wind, soil, light, dark.
const char* const kPictures[] = {
    "icon_element_nomal.png", "icon_element_fire.png",  "icon_element_water.png", "icon_element_wind.png",
    "icon_element_soil.png",  "icon_element_light.png", "icon_element_dark.png",
};
// Derived from the table, so the range check in pictureOf follows when a picture is added.
constexpr int kElementCount = sizeof kPictures / sizeof kPictures[0];

}  // namespace

PartsElementIcon* PartsElementIcon::create() {
    auto* i = new PartsElementIcon();
    if (!i->init()) {
        i->release();
        return nullptr;
    }
    i->autorelease();
    return i;
}

PartsElementIcon* PartsElementIcon::createNode() {
    PartsElementIconReader::registerReader();
    auto* i = dynamic_cast<PartsElementIcon*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!i) GAME_ASSERT_REPORT();
    return i;
}

const char* PartsElementIcon::pictureOf(int element) {
    // Element 2 gives the water picture; 7 or -1 falls back to entry 0, so the index never leaves
    // the table.
    return kPictures[element >= 0 && element < kElementCount ? element : 0];
}

void PartsElementIcon::onAssignMemberVariable() {
    icon_ = dynamic_cast<engine::Sprite*>(getChildByName("icon"));
    if (!icon_) GAME_ASSERT_REPORT();
}

void PartsElementIcon::setElementType(int element) {
    if (!icon_) {
        GAME_ASSERT_REPORT();
        return;
    }
    if (!icon_->setTexture(pictureOf(element))) GAME_ASSERT_REPORT();
}
