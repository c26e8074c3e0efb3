#pragma once

#include <string>

#include "Common/PartsAnimation.h"

class PartsArenaStartCharacter;

// The match intro ("PartsArenaStart.csb"): both players' names, ranks and points and both
// parties; when its timeline ends the match is counted and the battle begins.
class PartsArenaStart : public PartsAnimation {
public:
    static constexpr const char* kTimeline = "PartsArenaStart";
    static constexpr const char* kFirstSound = "rockman.mp3";
    static constexpr const char* kSecondSound = "appear2.mp3";
    static constexpr float kFirstVolume = 0.8f;
    static constexpr float kSecondVolume = 1.0f;
    static constexpr float kSecondSoundDelay = 2.9f;
    static constexpr int kTextNotRanked = 161;
    static constexpr int kTextRank = 153;
    static constexpr int kTextPoints = 154;

    static PartsArenaStart* create();
    bool init() override;

    void onRegisterCustomClass() override;
    void onEnter() override;

    void initPlayerInfo();
    void initPlayerIcon();
    // The timeline's last frame.
    void onIntroEnded();

protected:
    PartsArenaStart() = default;

private:
    void setLabel(const char* name, const std::string& text);
    void place(const char* group, int index, int masterCharacterId, int level, bool isPlayer);

    bool started_ = false;
};
