#pragma once

#include <array>

#include "Common/CustomClassInterface.h"
#include "Work/ArenaRules.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
class EventListenerCustom;
class Label;
}  // namespace engine
class PartsArenaName;
class PartsCharacterIcon;

// The arena home ("SceneArena.csb"): the player's name, points, rank and record as the server
// last sent them, the three arena party members (touch one to change it), and the ways to a
// match, the rankings, the arena missions and back to the quest battle.
class SceneArena : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kMusic = "arena_menu.mp3";
    static constexpr float kVolume = 1.0f;
    static constexpr const char* kNameTimerKey = "sdiujn";
    static constexpr const char* kMissionTimerKey = "checkArenaMissionNewIcon";
    static constexpr float kMissionCheckSeconds = 1.0f;
    static constexpr float kBandGap = 2.0f;
    static constexpr const char* kRankingLayout = "SceneArenaRanking.csb";
    // Common texts.
    static constexpr int kTextParty = 188;
    static constexpr int kTextRank = 153;
    static constexpr int kTextPoints = 154;
    static constexpr int kTextBattles = 156;
    static constexpr int kTextWins = 157;
    static constexpr int kTextBack = 189;
    static constexpr int kTextRanking = 152;
    static constexpr int kTextMissions = 74;
    static constexpr int kTextPartyIncomplete = 163;
    static constexpr int kTextFirstName = 181;
    static constexpr int kTextSaveFailed = 19;

    static SceneArena* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    void onExit() override;

    void startBattle();
    void openRanking();
    void openMissions();
    void openPartyChange(PartsCharacterIcon* icon);
    void openNamePopup();
    void reloadParty();
    void checkMissionMark();

    PartsArenaName* getNameWidget() const { return name_; }
    PartsCharacterIcon* getIcon(int slot) const { return icons_[static_cast<size_t>(slot)]; }

protected:
    SceneArena() = default;

private:
    void fitBottom();
    void setTexts();
    void installButtons();

    engine::Button* btnBattle_ = nullptr;
    engine::Button* btnBack_ = nullptr;
    engine::Button* btnRank_ = nullptr;
    engine::Button* btnMission_ = nullptr;
    engine::Node* missionNew_ = nullptr;
    engine::Node* kuro_ = nullptr;
    PartsArenaName* name_ = nullptr;
    std::array<PartsCharacterIcon*, ArenaRules::kPartySlots> icons_{};
    engine::EventListenerCustom* reloadListener_ = nullptr;  // owned by the dispatcher
    bool entered_ = false;
};
