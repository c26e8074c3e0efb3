/*
 * Lets the player choose a character to put into the arena party. The list offers the owned
 * characters that are not in one of the three saved slots, and the frame's second button confirms
 * the selection. Confirming closes the dialog and passes the chosen id to callback_.
 */
#include "Csb/SceneArena/PartsArenaPartyChange.h"

#include <algorithm>
#include <array>

#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/SceneArena/PartsArenaPartyChangeReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/UserDefault.h"

PartsArenaPartyChange* PartsArenaPartyChange::create() {
    auto* s = new PartsArenaPartyChange();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

PartsArenaPartyChange* PartsArenaPartyChange::createFromLayout() {
    // The reader has to be known before the layout is loaded, or the cast below would find no
    // PartsArenaPartyChange and give null.
    PartsArenaPartyChangeReader::registerReader();
    return dynamic_cast<PartsArenaPartyChange*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

std::vector<PartsArenaPartyChange::Character> PartsArenaPartyChange::getPartyDataList() {
    auto* settings = engine::UserDefault::getInstance();
    // A slot never saved reads as 0. With slots 4, 9 and 0, owned characters 4, 7 and 9 leave just
    // 7 in the list.
    const std::array<int, 3> held = {settings->getIntegerForKey(SettingsKeys::kArenaSlot1, 0),
                                     settings->getIntegerForKey(SettingsKeys::kArenaSlot2, 0),
                                     settings->getIntegerForKey(SettingsKeys::kArenaSlot3, 0)};
    std::vector<Character> list;
    for (const Character& c : IDataTableCharacterManager::getInstance()->getCharacterVector())
        if (std::find(held.begin(), held.end(), c.i_character_id) == held.end()) list.push_back(c);
    return list;
}

void PartsArenaPartyChange::initLargeTable(const std::string& title) {
    PartsLargeTable* frame = getLargeTable();
    if (!frame) return;
    frame->setTitle(title);
    frame->closeCallback = [this] { removeDialog(nullptr); };
    frame->setSecondButton(CharacterScreenKit::text(kChangeStringId), [this] { confirm(); });
}

void PartsArenaPartyChange::confirm() {
    const int chosen = getSelected();
    // Without a selection the button does nothing, and closing_ keeps a second tap from removing
    // the dialog and reporting the choice twice.
    if (chosen <= 0 || closing_) return;
    closing_ = true;
    // The lambda holds copies of the callback and the id instead of this, so it does not depend on
    // the node still existing when it runs.
    std::function<void(int)> callback = callback_;
    removeDialog([callback, chosen] {
        if (callback) callback(chosen);
    });
}
