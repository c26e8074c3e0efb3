#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Csb/SceneStrengthen/SceneCharacterBox.h"

// The arena party's member chooser ("PartsArenaPartyChange.csb"): the box picker over every
// character not already in the arena party; confirming reports the chosen character.
class PartsArenaPartyChange : public SceneCharacterBox {
public:
    static constexpr const char* kLayoutFile = "PartsArenaPartyChange.csb";

    static PartsArenaPartyChange* create();
    static PartsArenaPartyChange* createFromLayout();

    std::vector<Character> getPartyDataList() override;
    void initLargeTable(const std::string& title) override;

    void setCallback(std::function<void(int iCharacterId)> callback) { callback_ = std::move(callback); }
    void confirm();

protected:
    PartsArenaPartyChange() = default;

private:
    std::function<void(int)> callback_;
    bool closing_ = false;
};
