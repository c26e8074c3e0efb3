/*
 * Plays the eleven-draw: doGacha stores all results and shows the idle machine, the lever pull
 * starts a motion chosen by the best of them, and the end of that motion opens the result screen.
 * results_ is filled before the lever can be pulled and serves the motion, the capsule colours and
 * the screen alike.
 */
#include "Csb/SceneGacha/PartsGachaAnime11ren.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneGacha/PartsGacha11renResult.h"
#include "Csb/SceneGacha/PartsGachaAnime11renReader.h"
#include "Library/SSPlayer/UserData.h"
#include "Work/GachaSceneRules.h"
#include "Work/WorkGacha.h"
#include "engine/loader/LayoutLoader.h"

PartsGachaAnime11ren* PartsGachaAnime11ren::create() {
    auto* a = new PartsGachaAnime11ren();
    if (!a->init()) {
        a->release();
        return nullptr;
    }
    a->autorelease();
    return a;
}

PartsGachaAnime11ren* PartsGachaAnime11ren::createFromLayout() {
    PartsGachaAnime11renReader::registerReader();
    auto* machine = dynamic_cast<PartsGachaAnime11ren*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (machine) machine->startLeverHint(kLayoutFile);
    return machine;
}

// The forced rarity is ignored; this draw has no bonus form.
bool PartsGachaAnime11ren::doGacha(int) {
    WorkGacha work;
    if (!work.doGacha11renFromGachaId(&results_, WorkGacha::kGachaPrice[WorkGacha::kGachaTypeEleven])) return false;
    if (results_.size() < static_cast<size_t>(WorkGacha::kElevenDrawCount)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    showIdleMachine(kMachineAnimation);
    return true;
}

void PartsGachaAnime11ren::startGachaAnime() {
    playLeverSounds(false);
    PartsSSPlayer* machine =
        startMachine(kMachineAnimation, GachaSceneRules::machineMotion(GachaSceneRules::highestRarity(results_)));
    // Without a machine there is no end callback to wait for, so the results open at once.
    if (!machine) {
        showResults();
        return;
    }
    // Each capsule as it appears takes the colour of its result; the play goes on at its frame.
    machine->getPlayer()->setUserDataCallback([this, machine](ss::Player*, const ss::UserData& data) {
        // Events count capsules from 1: n = 3 takes the rarity of results_[2].
        const size_t n = static_cast<size_t>(GachaSceneRules::capsuleEventIndex(data.str));
        if (n > results_.size()) return;
        machine->setSSPlayerId(kMachineAnimation, GachaSceneRules::capsuleVariant(results_[n - 1].rarity));
    });
    machine->setEndCallback([this](PartsSSPlayer*) { showResults(); });
}

void PartsGachaAnime11ren::showResults() {
    // Keeps a second call from stacking another screen.
    if (resultScreen_) return;
    resultScreen_ = PartsGacha11renResult::createFromLayout();
    if (!resultScreen_) {
        GAME_ASSERT_REPORT();
        tapCallback = [] { PartsGachaAnimeBase::returnToBattle(); };
        return;
    }
    // Must come before the screen joins the scene, because its onEnter builds the capsules from
    // these results.
    resultScreen_->setResults(results_);
    addToRunningScene(resultScreen_, kLayerZOrder);
}
