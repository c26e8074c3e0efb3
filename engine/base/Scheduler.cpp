#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

struct Scheduler::Entry {
    Callback callback;
    Ref* target = nullptr;
    std::string key;
    bool paused = false;
    bool cancelled = false;
    // Timers only.
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    bool waitingForDelay = false;
    unsigned int repeat = 0;
    unsigned int fired = 0;
    // Updates only.
    int priority = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || key.empty()) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    unschedule(key, target);
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->key = key;
    entry->paused = paused || isTargetPaused(target);
    entry->interval = std::max(0.0f, interval);
    entry->delay = std::max(0.0f, delay);
    entry->waitingForDelay = delay > 0.0f;
    entry->repeat = repeat;
    timers_.push_back(std::move(entry));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, bool paused,
                             const std::string& key) {
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

std::shared_ptr<Scheduler::Entry> Scheduler::findTimer(const std::string& key, Ref* target) const {
    for (const auto& e : timers_) {
        if (!e->cancelled && e->target == target && e->key == key) return e;
    }
    return nullptr;
}

std::shared_ptr<Scheduler::Entry> Scheduler::findUpdate(Ref* target) const {
    for (const auto& e : updates_) {
        if (!e->cancelled && e->target == target) return e;
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (auto e = findTimer(key, target)) {
        e->cancelled = true;
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    if (!callback) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    unscheduleUpdate(target);
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused || isTargetPaused(target);
    // Stable: equal priorities keep their order of registration.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::shared_ptr<Entry>& e) { return p < e->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (auto e = findUpdate(target)) {
        e->cancelled = true;
        compact();
    }
}

bool Scheduler::isUpdateScheduled(Ref* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& e : timers_) {
        if (e->target == target) e->cancelled = true;
    }
    for (auto& e : updates_) {
        if (e->target == target) e->cancelled = true;
    }
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                         pausedTargets_.end());
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : timers_) e->cancelled = true;
    for (auto& e : updates_) e->cancelled = true;
    pausedTargets_.clear();
    compact();
}

void Scheduler::setPaused(Ref* target, bool paused) {
    for (auto& e : timers_) {
        if (e->target == target) e->paused = paused;
    }
    for (auto& e : updates_) {
        if (e->target == target) e->paused = paused;
    }
}

void Scheduler::pauseTarget(Ref* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    setPaused(target, true);
}

void Scheduler::resumeTarget(Ref* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                         pausedTargets_.end());
    setPaused(target, false);
}

bool Scheduler::isTargetPaused(Ref* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::setTimeScale(float scale) {
    if (scale < 0.0f) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    timeScale_ = scale;
}

void Scheduler::performInMainThread(std::function<void()> task) {
    MainThreadQueue::post(std::move(task));
}

void Scheduler::compact() {
    // Entries cancelled during a tick stay in place (the tick holds a snapshot) until it ends.
    if (updating_ > 0) return;
    auto dead = [](const std::shared_ptr<Entry>& e) { return e->cancelled; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
}

void Scheduler::invoke(Entry& entry, float dt) {
    // Holding the target keeps it alive when its own callback removes it from the tree.
    Ref* target = entry.target;
    if (target) target->retain();
    // The callback is copied so that rescheduling the same key from inside it is safe.
    Callback callback = entry.callback;
    callback(dt);
    if (target) target->release();
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * timeScale_;
    ++updating_;

    // Snapshots in buffers kept between frames, so a steady frame allocates nothing here.
    // A frame run from inside a callback (never in the game) must not reuse the outer buffers.
    std::vector<std::shared_ptr<Entry>> nestedUpdates, nestedTimers;
    std::vector<std::shared_ptr<Entry>>& updates = updating_ > 1 ? nestedUpdates : updateSnapshot_;
    updates.assign(updates_.begin(), updates_.end());
    for (auto& e : updates) {
        if (e->cancelled || e->paused) continue;
        invoke(*e, static_cast<float>(dt));
    }

    updates.clear();

    std::vector<std::shared_ptr<Entry>>& timers = updating_ > 1 ? nestedTimers : timerSnapshot_;
    timers.assign(timers_.begin(), timers_.end());
    for (auto& e : timers) {
        if (e->cancelled || e->paused) continue;
        e->elapsed += dt;
        if (e->waitingForDelay) {
            if (e->elapsed + TIME_EPSILON < e->delay) continue;
            e->waitingForDelay = false;
            float passed = static_cast<float>(e->elapsed);
            e->elapsed = std::max(0.0, e->elapsed - e->delay);
            if (e->repeat != REPEAT_FOREVER && e->fired >= e->repeat) e->cancelled = true;
            ++e->fired;
            invoke(*e, passed);
            continue;
        }
        if (e->elapsed + TIME_EPSILON < e->interval) continue;
        float passed = static_cast<float>(e->elapsed);
        // The remainder carries over so intervals do not drift; a long frame fires once, not in a burst.
        e->elapsed = e->interval > 0.0
                         ? std::max(0.0, std::min(e->elapsed - e->interval, e->interval - TIME_EPSILON))
                         : 0.0;
        if (e->repeat != REPEAT_FOREVER && e->fired >= e->repeat) e->cancelled = true;
        ++e->fired;
        invoke(*e, passed);
    }
    timers.clear();

    --updating_;
    compact();
}

}  // namespace engine
