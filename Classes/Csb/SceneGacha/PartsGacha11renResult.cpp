/*
 * Runs the screen of eleven results as a chain: onEnter puts a capsule in each slot, openCapsule
 * opens the one at next_, and the end of its burst leads through onOpened to the next capsule, to
 * a full reveal or to the end. A reveal goes on with the chain through afterReveal when it is
 * tapped. The results must be set before the node enters the scene, since the capsules are built
 * from them there. next_ counts the capsules opened so far, and done_ both stops callbacks that
 * arrive late and changes what the button does.
 */
#include "Csb/SceneGacha/PartsGacha11renResult.h"

#include <cstdio>

#include "Common/AudioManager.h"
#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneGacha/PartsGacha11renResultReader.h"
#include "Csb/SceneGacha/PartsGachaAnimeBase.h"
#include "Csb/SceneGacha/PartsGachaResultAnime.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsCharacterIconReader.h"
#include "Work/GachaSceneRules.h"
#include "Work/WorkGacha.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
constexpr float kEffectVolume = 1.0f;
constexpr const char* kOpenMotion = "show/anime_1";
}  // namespace

PartsGacha11renResult* PartsGacha11renResult::create() {
    auto* r = new PartsGacha11renResult();
    if (!r->init()) {
        r->release();
        return nullptr;
    }
    r->autorelease();
    return r;
}

// The reader is registered first because the loader needs it to build this class from the layout.
// The result is null when the layout's root is of another type.
PartsGacha11renResult* PartsGacha11renResult::createFromLayout() {
    PartsGacha11renResultReader::registerReader();
    return dynamic_cast<PartsGacha11renResult*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsGacha11renResult::onRegisterCustomClass() { PartsCharacterIconReader::registerReader(); }

void PartsGacha11renResult::onAssignMemberVariable() {
    for (int i = 1; i <= WorkGacha::kElevenDrawCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "_itemPos%d", i);
        engine::Node* slot = getChildByName(name);
        if (!slot) GAME_ASSERT_REPORT();
        // A missing slot is stored as null too, so that slots_[i] still belongs to results_[i].
        slots_.push_back(slot);
    }
    button_ = dynamic_cast<engine::Button*>(getChildByName("button"));
    if (!button_) {
        GAME_ASSERT_REPORT();
        return;
    }
    if (auto* label = dynamic_cast<engine::Label*>(button_->getChildByName("_lblButton")))
        label->setString(CommonText::get(kCloseStringId));
    button_->setPressedActionEnabled(true);
    button_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) onButton();
    });
}

// Null stands both for an index out of range and for a slot the layout lacked, so callers need one
// check only.
engine::Node* PartsGacha11renResult::getSlot(int index) const {
    return index >= 0 && index < static_cast<int>(slots_.size()) ? slots_[static_cast<size_t>(index)] : nullptr;
}

void PartsGacha11renResult::onEnter() {
    Node::onEnter();
    // Entering the scene again must not add a second set of capsules or start a second chain.
    if (started_) return;
    started_ = true;
    for (size_t i = 0; i < slots_.size() && i < results_.size(); ++i) {
        if (!slots_[i]) continue;
        engine::Sprite* capsule = engine::Sprite::create(GachaSceneRules::capsulePicture(results_[i].rarity));
        if (!capsule) {
            GAME_ASSERT_REPORT();
            continue;
        }
        // The tag is the result's index; openCapsule finds the capsule again by it.
        slots_[i]->addChild(capsule, 0, static_cast<int>(i));
    }
    showOpenAnimation();
}

void PartsGacha11renResult::showOpenAnimation() { openCapsule(true); }

// Opens the capsule at next_. With reveal the chain goes on when the burst ends; without it the
// burst only removes itself, which lets allShow open the rest in a plain loop.
void PartsGacha11renResult::openCapsule(bool reveal) {
    if (next_ >= static_cast<int>(results_.size())) return;
    const int index = next_;
    engine::Node* slot = getSlot(index);
    bool animated = false;
    if (slot) {
        // The opening capsule is drawn over its neighbours.
        slot->setLocalZOrder(kOpeningZOrder + index);
        // The z-order grows with the index, so index 3 gets 13 and lies over index 2 at 12 while
        // both bursts play.
        PartsSSPlayer* burst = PartsSSPlayer::create();
        if (burst && burst->setSSPlayerId(kOpenAnimation, 0)) {
            slot->addChild(burst, 1);
            burst->getPlayer()->setStep(kOpenSpeed);
            burst->setEndCallback([this, index, reveal](PartsSSPlayer* ended) {
                // Removal may drop the last reference to the burst, and with it this callback;
                // keep holds both while the captured values are still read.
                engine::RefPtr<PartsSSPlayer> keep(ended);
                ended->removeFromParent();
                if (reveal) onOpened(index);
            });
            animated = burst->getPlayer()->play(kOpenMotion, 1);
        }
        if (!animated) GAME_ASSERT_REPORT();
        AudioManager::getInstance()->playEffect(PartsGachaAnimeBase::kAppearSound, kEffectVolume);
        // Must run before next_ is raised, because makeMonster takes its slot and its result from
        // next_.
        makeMonster(dynamic_cast<engine::Sprite*>(slot->getChildByTag(index)));
    }
    // Raised even when the slot is missing, so the chain and the loop in allShow always move on.
    ++next_;
    // Without its opening animation the next step comes at once.
    if (reveal && !animated) onOpened(index);
}

// The capsule may be null; the icon is then added without removing anything.
void PartsGacha11renResult::makeMonster(engine::Sprite* capsule) {
    const int index = next_;
    engine::Node* slot = getSlot(index);
    if (!slot || index >= static_cast<int>(results_.size())) return;
    if (capsule) capsule->removeFromParent();
    PartsCharacterIcon* icon = PartsCharacterIcon::createFromLayout();
    if (!icon) {
        GAME_ASSERT_REPORT();
        return;
    }
    icon->setScale(kIconScale);
    const engine::Size& size = icon->getContentSize();
    // Shifts the icon by half its scaled size, which centres it on the slot if its origin is the
    // lower left corner: a width of 100 gives -100 * 0.8 * 0.5 = -40.
    icon->setPosition(-size.width * kIconScale * 0.5f, -size.height * kIconScale * 0.5f);
    icon->setCharacterI(results_[static_cast<size_t>(index)].i_character_id);
    icon->setName("resultIcon");
    slot->addChild(icon);
}

void PartsGacha11renResult::onOpened(int index) {
    // A burst begun before allShow can still end after it; the chain must not start again then.
    if (done_) return;
    switch (GachaSceneRules::afterOpening(results_, index)) {
        case GachaSceneRules::Reveal::Done:
            done_ = true;
            break;
        case GachaSceneRules::Reveal::OpenNext:
            openCapsule(true);
            break;
        case GachaSceneRules::Reveal::ShowResult:
            showReveal(index);
            break;
    }
}

void PartsGacha11renResult::showReveal(int index) {
    const gacha::GachaData& result = results_[static_cast<size_t>(index)];
    reveal_ = PartsGachaResultAnime::createForRarity(result.rarity);
    // A reveal that cannot load is skipped, and the next capsule opens as if it had been tapped
    // away.
    if (!reveal_) {
        afterReveal(index);
        return;
    }
    PartsGachaAnimeBase::addToRunningScene(reveal_, kRevealZOrder + 1);
    reveal_->initCharacter(result.m_character_id);
    reveal_->startAnimation(GachaSceneRules::resultLayoutName(result.rarity), [this, index](PartsGachaResultAnime* shown) {
        // Set only when the reveal has played, so an earlier tap cannot cut it short. keep holds
        // the reveal, and so this callback, until afterReveal has run.
        shown->tapCallback = [this, shown, index] {
            engine::RefPtr<PartsGachaResultAnime> keep(shown);
            shown->removeFromParent();
            if (reveal_ == shown) reveal_ = nullptr;
            afterReveal(index);
        };
    });
}

void PartsGacha11renResult::afterReveal(int index) {
    if (done_) return;
    // With eleven results, index 9 opens the last capsule and index 10 ends the chain.
    if (index + 1 < static_cast<int>(results_.size()))
        openCapsule(true);
    else
        done_ = true;
}

void PartsGacha11renResult::allShow() {
    // An open reveal goes first. Its tap callback can then no longer carry on the chain.
    if (reveal_) {
        engine::RefPtr<PartsGachaResultAnime> keep(reveal_);
        reveal_->removeFromParent();
        reveal_ = nullptr;
    }
    while (next_ < static_cast<int>(results_.size())) openCapsule(false);
    // From here the ends of bursts still playing are ignored by onOpened, and the next press of
    // the button leaves.
    done_ = true;
}

void PartsGacha11renResult::onButton() {
    if (done_) {
        PartsGachaAnimeBase::returnToBattle();
        return;
    }
    allShow();
}
