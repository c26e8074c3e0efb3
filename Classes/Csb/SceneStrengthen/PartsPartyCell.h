#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "Database/IDataTable/Character/IDataTableCharacter.h"
#include "Database/MData/MDataCharacter.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
struct Rect;
class Sprite;
}  // namespace engine
class PartsButton;
class PartsElementIcon;
class PartsPageDotCluster;
class PartsSSPlayer;

// The wide cell of one character ("PartsPartyCell.csb"): animation, name, element, rarity,
// level, stats, the level-up price and four buttons (level up, details, change, leader).
class PartsPartyCell : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsPartyCell.csb";
    static constexpr int kAnimationTag = 10000;
    static constexpr float kPriceShare = 0.35f;
    static constexpr float kLevelUpLabelShare = 0.45f;
    static constexpr float kLeaderLabelShare = 0.9f;
    // The leader button's picture carries a crown at its left: its word keeps to the rest.
    static constexpr float kCrownButtonLabelShare = 0.55f;
    static constexpr const char* kLevelUpSound = "decision.mp3";
    static constexpr const char* kLevelUpIconFile = "PartsLevelupIcon.csb";
    // Common strings.
    static constexpr int kLevelStringId = 6;
    static constexpr int kChangeStringId = 29;
    static constexpr int kPendingStringId = 34;
    static constexpr int kLeaderStringId = 41;
    static constexpr int kDetailStringId = 86;
    static constexpr int kMaxLevelStringId = 131;
    static constexpr int kSecondsStringId = 43;
    static constexpr int kDiscardTextStringId = 107;
    static constexpr int kLevelUpStringId = 76;

    using Character = IDataTableCharacter::Character;

    static PartsPartyCell* create();
    // Loads the layout (its readers registered first); null when that fails.
    static PartsPartyCell* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;
    virtual void setICharacterId(int iCharacterId);
    virtual void setMCharacterId(int mCharacterId);
    virtual void initButton();
    virtual void initUI();
    virtual void resizeNameLabel();

    void reloadUI();
    void reload();
    void clear();
    void setRarity(int rarity);
    void setChangeEnabled(bool enabled);
    void changeLevelupBtn(bool gradeUp);
    int getCharacterMaxLevel() const;
    void showLevelUpIcon();
    void tapLevelupBtn();
    void tapChangeLeaderBtn();
    // Limits every button to a screen rectangle (a list's visible band).
    void setButtonTouchRect(const engine::Rect& rect);

    // Run by the change button; after a successful level-up.
    std::function<void()> changeCallback;
    std::function<void()> levelUpCallback;

    int getICharacterId() const { return iCharacterId_; }
    const Character& getCharacter() const { return character_; }
    const MData::Character& getMasterCharacter() const { return master_; }
    int getPrice() const { return price_; }
    PartsButton* getLevelUpButton() const { return btnLevelUp_; }
    PartsButton* getAbilityButton() const { return btnAbility_; }
    PartsButton* getChangeButton() const { return btnChange_; }
    PartsButton* getChangeLeaderButton() const { return btnChangeLeader_; }
    PartsSSPlayer* getAnimation() const;

protected:
    PartsPartyCell() = default;
    // The action of a button when a touch ends on it.
    static void onRelease(PartsButton* button, std::function<void()> action);
    void setLabel(engine::Label* label, const std::string& text);
    void openDetail();
    // Levels up with the kept skills (the discard list's answer or the unchanged list).
    void storeLevelUp(bool gradeUp, const std::vector<IDataTableCharacter::Skill>& kept);

    int iCharacterId_ = 0;
    Character character_;
    MData::Character master_;
    int price_ = 0;
    std::string backgroundLeader_ = "cell_monster_info_1_leader.png";
    std::string background_ = "cell_monster_info_1.png";

    engine::Sprite* cellBg_ = nullptr;
    engine::Label* lblName_ = nullptr;
    engine::Label* lblLevel_ = nullptr;
    engine::Label* lblAtk_ = nullptr;
    engine::Label* lblDef_ = nullptr;
    engine::Label* lblHP_ = nullptr;
    engine::Label* lblSpeed_ = nullptr;
    engine::Label* lblAtkParam_ = nullptr;
    engine::Label* lblDefParam_ = nullptr;
    engine::Label* lblHPParam_ = nullptr;
    engine::Label* lblSpeedParam_ = nullptr;
    PartsButton* btnLevelUp_ = nullptr;
    engine::Label* lblLevelUp_ = nullptr;
    engine::Label* lblPrice_ = nullptr;
    PartsButton* btnAbility_ = nullptr;
    engine::Label* lblAbility_ = nullptr;
    PartsButton* btnChange_ = nullptr;
    engine::Label* lblChange_ = nullptr;
    PartsButton* btnChangeLeader_ = nullptr;
    engine::Label* lblChangeLeader_ = nullptr;
    engine::Node* posIcon_ = nullptr;
    engine::Node* posTop_ = nullptr;
    engine::Sprite* iconLeader_ = nullptr;
    engine::Sprite* iconRarity_ = nullptr;
    PartsElementIcon* elementIcon_ = nullptr;
    engine::Sprite* limitSp_ = nullptr;
    PartsPageDotCluster* limitDot_ = nullptr;
    float nameScale_ = 1.0f;
    float priceScale_ = 1.0f;
    float changeScale_ = 1.0f;
};
