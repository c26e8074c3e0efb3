#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

// The server calls of one arena visit, each started by the previous one's success:
// registration when there is no account, then the arena information; after a match the
// result, the party, the items and the information again. Replies that arrive after the visit
// was cancelled or destroyed are dropped, so its owner may go away at any time.
class ArenaVisit {
public:
    enum class Step { None, Register, Information, Result, Party, Items };

    using Callback = std::function<void()>;
    // Each step calls it with true when its request goes out and with false when its answer
    // arrived (before the next step starts): the loading overlay follows it.
    using StepListener = std::function<void(Step step, bool started)>;

    // onReady: the information reply is stored in ArinaManager. onFailure: any step failed;
    // nothing more is sent.
    ArenaVisit(Callback onReady, Callback onFailure);
    ~ArenaVisit();
    ArenaVisit(const ArenaVisit&) = delete;
    ArenaVisit& operator=(const ArenaVisit&) = delete;

    void setStepListener(StepListener listener) { listener_ = std::move(listener); }

    // Chooses the first step from the stored account and ArinaManager's pending result (which
    // is cleared here, so a result is sent once even when sending fails). Restarting a running
    // visit drops the replies of the earlier run.
    void start();
    // Replies still on their way are dropped; no callable is called.
    void cancel();

    bool isRunning() const { return step_ != Step::None; }
    Step getStep() const { return step_; }
    // The step whose failure ended the last run; None after a run that got through.
    Step getFailedStep() const { return failedStep_; }

private:
    using Accept = std::function<bool(const std::string& body)>;

    void begin(Step step);
    // The callables of the current step: a status-200 reply whose body `accept` takes (no
    // `accept`: any body) goes on to `next`; anything else ends the visit as failed.
    std::function<void(const std::string&)> onAnswer(Accept accept, std::function<void()> next);
    std::function<void()> onFailed();
    // The step's answer arrived; false when the listener ended the visit.
    bool answered(const std::weak_ptr<bool>& alive);
    void finish(bool ready);

    void registerUser();
    void getArenaInfo();
    void sendResult();
    void changeCharacter();
    void changeItem();

    Callback onReady_;
    Callback onFailure_;
    StepListener listener_;
    Step step_ = Step::None;
    Step failedStep_ = Step::None;
    // The callables of the requests hold it weakly: once it is reset their replies are ignored.
    std::shared_ptr<bool> alive_;
};
