/*
 * Runs the arena requests one after another as a chain of callbacks. Each step calls begin(), then
 * hands NGameNetwork a pair of callables from onAnswer() and onFailed(); success calls the next
 * step, and finish() ends the run. alive_ is the only strong reference to a run's token, so
 * resetting it silences the callables already handed out.
 */
#include "Network/ArenaVisit.h"

#include <utility>

#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Network/ArenaReply.h"
#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"

namespace {

constexpr const char* kUnregisteredUuid = "0";

}  // namespace

ArenaVisit::ArenaVisit(Callback onReady, Callback onFailure)
    : onReady_(std::move(onReady)), onFailure_(std::move(onFailure)) {}

ArenaVisit::~ArenaVisit() = default;

void ArenaVisit::start() {
    cancel();
    failedStep_ = Step::None;
    alive_ = std::make_shared<bool>(true);
    ArinaManager* arena = ArinaManager::getInstance();
    const IData::UserTable* user = IDataTableUserManager::getInstance()->getUser();
    // Without a user row the visit does not register; the first request then fails in
    // NGameNetwork::send() and ends the visit through onFailed().
    if (user && user->uuid == kUnregisteredUuid) {
        registerUser();
    } else if (!arena->isResultPending()) {
        getArenaInfo();
    } else {
        arena->setResultPending(false);
        sendResult();
    }
}

void ArenaVisit::cancel() {
    alive_.reset();
    step_ = Step::None;
}

void ArenaVisit::begin(Step step) {
    // Set before the listener is told, so getStep() already names the new step inside it.
    step_ = step;
    if (listener_) listener_(step, true);
}

bool ArenaVisit::answered(const std::weak_ptr<bool>& alive) {
    // A copy: the listener may destroy this visit.
    StepListener listener = listener_;
    if (listener) listener(step_, false);
    // Reads the caller's token, not a member, because this object may no longer exist after the
    // listener ran. A restart from the listener also expires the old token.
    return !alive.expired();
}

std::function<void(const std::string&)> ArenaVisit::onAnswer(Accept accept, std::function<void()> next) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, accept = std::move(accept), next = std::move(next)](const std::string& body) {
        // The token is tested before any member is used, since `this` may be gone by the time the
        // reply comes. `accept` runs before `next`, so a reply is stored before the following step
        // relies on it.
        if (alive.expired() || !answered(alive)) return;
        if (accept && !accept(body)) {
            finish(false);
            return;
        }
        next();
    };
}

std::function<void()> ArenaVisit::onFailed() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive] {
        if (alive.expired() || !answered(alive)) return;
        finish(false);
    };
}

void ArenaVisit::finish(bool ready) {
    // Must read step_ before it is cleared: a failure while sending the party leaves Step::Party
    // here. The state is settled before the callback, so the owner can call start() again from
    // inside it.
    failedStep_ = ready ? Step::None : step_;
    step_ = Step::None;
    alive_.reset();
    // The owner may destroy this visit from inside its callable: nothing is touched after it.
    Callback callback = ready ? onReady_ : onFailure_;
    if (callback) callback();
}

void ArenaVisit::registerUser() {
    begin(Step::Register);
    NGameNetwork::registerUser(onAnswer(&ArenaReply::storeRegisterResponse, [this] { getArenaInfo(); }),
                               onFailed());
}

void ArenaVisit::getArenaInfo() {
    begin(Step::Information);
    NGameNetwork::getBattleInfo(onAnswer(&ArenaReply::storeBattleInfo, [this] { finish(true); }), onFailed());
}

void ArenaVisit::sendResult() {
    begin(Step::Result);
    // The result goes first because its body names the opponent held by ArinaManager, which the
    // information reply at the end of the chain replaces.
    NGameNetwork::sendBattleResult(onAnswer(nullptr, [this] { changeCharacter(); }), onFailed());
}

void ArenaVisit::changeCharacter() {
    begin(Step::Party);
    NGameNetwork::changeCharacter(onAnswer(nullptr, [this] { changeItem(); }), onFailed());
}

void ArenaVisit::changeItem() {
    begin(Step::Items);
    NGameNetwork::changeItem(onAnswer(nullptr, [this] { getArenaInfo(); }), onFailed());
}
