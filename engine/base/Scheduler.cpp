/*
 * Runs per-frame callbacks and keyed timers from flat lists, with a map from target to its live
 * entries for lookup, pausing and removal. Cancelling takes an entry out of its target's record at
 * once but only flags it in the list, so a walk in progress is not disturbed. When the outermost
 * update ends, compact sweeps flagged entries into a spare pool and merges the updates that were
 * registered meanwhile. An entry's record and its flags must therefore change together.
 */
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
    // Set once the entry has left its target's record; the walk skips it and compact recycles it.
    bool cancelled = false;
    bool isUpdate = false;
    // Timers only.
    double interval = 0.0;
    double delay = 0.0;
    // Counts the initial delay first and the interval afterwards, in scaled seconds.
    double elapsed = 0.0;
    bool waitingForDelay = false;
    unsigned int repeat = 0;
    // Runs begun so far. It is compared with repeat before being raised, so repeat = 2 makes the
    // run with fired = 2, the third, the last.
    unsigned int fired = 0;
    // Updates only.
    int priority = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // An entry sits in just one of these lists, so none is deleted twice; spare entries are freed
    // by their unique_ptr.
    for (Entry* e : updates_) delete e;
    for (Entry* e : timers_) delete e;
    for (Entry* e : pendingUpdates_) delete e;
}

Scheduler::TargetRecord* Scheduler::findRecord(Ref* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : const_cast<TargetRecord*>(&it->second);
}

Scheduler::TargetRecord& Scheduler::recordFor(Ref* target) {
    if (TargetRecord* record = findRecord(target)) return *record;
    if (spareRecords_.empty()) return targets_[target];
    // Reuses an extracted map node, along with the capacity of its timers vector. The lookup above
    // found no such key, so the insert cannot collide.
    TargetMap::node_type node = std::move(spareRecords_.back());
    spareRecords_.pop_back();
    node.key() = target;
    return targets_.insert(std::move(node)).position->second;
}

void Scheduler::forgetRecordIfEmpty(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    TargetRecord& record = it->second;
    // A paused record is kept even when empty, because it is what makes later entries of this
    // target start paused.
    if (record.update || !record.timers.empty() || record.paused) return;
    spareRecords_.push_back(targets_.extract(it));
}

// Takes an entry from the pool or allocates one. The caller still has to put it in a list and in
// the target's record, or it would be leaked.
Scheduler::Entry* Scheduler::newEntry(Callback callback, Ref* target, bool paused) {
    Entry* entry;
    if (spareEntries_.empty()) {
        entry = new Entry();
    } else {
        entry = spareEntries_.back().release();
        spareEntries_.pop_back();
        std::string key = std::move(entry->key);
        *entry = Entry();
        // The key's buffer is kept for the next key.
        entry->key = std::move(key);
        entry->key.clear();
    }
    entry->callback = std::move(callback);
    entry->target = target;
    const TargetRecord* record = findRecord(target);
    // An entry joining a paused target starts paused, even if the caller asked otherwise.
    entry->paused = paused || (record && record->paused);
    return entry;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || key.empty()) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    // Frees the key first, so a target never has two live timers under one key. This may drop the
    // target's record, which recordFor below then creates again.
    unschedule(key, target);
    Entry* entry = newEntry(std::move(callback), target, paused);
    entry->key = key;
    entry->interval = std::max(0.0f, interval);
    entry->delay = std::max(0.0f, delay);
    // With no delay the timer goes straight to interval counting, so its first run comes after one
    // interval; with a delay the first run comes when the delay ends.
    entry->waitingForDelay = delay > 0.0f;
    entry->repeat = repeat;
    // Appended: a timer scheduled while the timers run first fires next frame.
    timers_.push_back(entry);
    recordFor(target).timers.push_back(entry);
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, bool paused,
                             const std::string& key) {
    // A repeat of 0 means a single run, so the interval of 0 never comes into play.
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, Ref* target) const {
    if (const TargetRecord* record = findRecord(target)) {
        for (Entry* e : record->timers)
            if (e->key == key) return e;
    }
    return nullptr;
}

// Only flags the entry. The caller must also remove it from the target's record, or lookups would
// still find it.
void Scheduler::cancel(Entry* entry) {
    entry->cancelled = true;
    hasCancelled_ = true;
    // Outside a frame no callback is running, so what it holds can go at once.
    if (updating_ == 0) entry->callback = nullptr;
}

void Scheduler::finishTimer(Entry* entry) {
    // Its last run: from here on the key is free, even inside that run.
    if (TargetRecord* record = findRecord(entry->target)) {
        // Searched by pointer, not by key, so that exactly this entry is removed.
        auto it = std::find(record->timers.begin(), record->timers.end(), entry);
        if (it != record->timers.end()) record->timers.erase(it);
        forgetRecordIfEmpty(entry->target);
    }
    cancel(entry);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    TargetRecord* record = findRecord(target);
    if (!record) return;
    auto it = std::find_if(record->timers.begin(), record->timers.end(),
                           [&key](const Entry* e) { return e->key == key; });
    if (it == record->timers.end()) return;
    cancel(*it);
    // Order of the record's timers is that of registration, but firing order comes from timers_
    // alone.
    record->timers.erase(it);
    forgetRecordIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    if (!callback) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    // The replaced update stays in updates_ as cancelled until the next sweep, so the two may
    // briefly stand side by side.
    unscheduleUpdate(target);
    Entry* entry = newEntry(std::move(callback), target, paused);
    entry->isUpdate = true;
    entry->priority = priority;
    recordFor(target).update = entry;
    if (updating_ > 0) {
        // The list being walked must not shift; it joins after this frame.
        pendingUpdates_.push_back(entry);
        return;
    }
    // Stable: equal priorities keep their order of registration.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const Entry* e) { return p < e->priority; });
    updates_.insert(at, entry);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    TargetRecord* record = findRecord(target);
    if (!record || !record->update) return;
    cancel(record->update);
    record->update = nullptr;
    forgetRecordIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(Ref* target) const {
    const TargetRecord* record = findRecord(target);
    return record && record->update;
}

void Scheduler::cancelAll(TargetRecord& record) {
    if (record.update) cancel(record.update);
    record.update = nullptr;
    for (Entry* e : record.timers) cancel(e);
    record.timers.clear();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    cancelAll(it->second);
    // Spare records must be blank, since recordFor hands them out without resetting them; a
    // leftover pause would pass to another target.
    it->second.paused = false;
    spareRecords_.push_back(targets_.extract(it));
}

void Scheduler::unscheduleAll() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        cancelAll(it->second);
        it->second.paused = false;
        // Taken before the extraction, which invalidates the iterator to the extracted element.
        auto next = std::next(it);
        spareRecords_.push_back(targets_.extract(it));
        it = next;
    }
}

void Scheduler::pauseTarget(Ref* target) {
    // Creates a record even for a target with nothing scheduled, so the pause also covers what is
    // scheduled later.
    TargetRecord& record = recordFor(target);
    record.paused = true;
    if (record.update) record.update->paused = true;
    for (Entry* e : record.timers) e->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    TargetRecord* record = findRecord(target);
    if (!record) return;
    record->paused = false;
    if (record->update) record->update->paused = false;
    for (Entry* e : record->timers) e->paused = false;
    // Drops the record if the pause was the only reason for keeping it.
    forgetRecordIfEmpty(target);
}

bool Scheduler::isTargetPaused(Ref* target) const {
    const TargetRecord* record = findRecord(target);
    return record && record->paused;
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
    // A nested update must not sweep: the outer walk still uses its indices, and a recycled entry
    // could be one whose callback is still running.
    if (updating_ > 0) return;
    if (hasCancelled_) {
        hasCancelled_ = false;
        // Slides the kept entries to the front in their old order: A, cancelled, B becomes A, B.
        // That order matters, as updates_ must stay sorted and timers_ in order of registration.
        auto sweep = [this](std::vector<Entry*>& list) {
            size_t kept = 0;
            for (Entry* e : list) {
                if (!e->cancelled) {
                    list[kept++] = e;
                    continue;
                }
                e->callback = nullptr;
                spareEntries_.emplace_back(e);
            }
            list.resize(kept);
        };
        sweep(timers_);
        sweep(updates_);
        // Swept before the merge below, so an update cancelled in the frame that registered it
        // never reaches updates_.
        sweep(pendingUpdates_);
    }
    for (Entry* e : pendingUpdates_) {
        auto at = std::upper_bound(updates_.begin(), updates_.end(), e->priority,
                                   [](int p, const Entry* u) { return p < u->priority; });
        updates_.insert(at, e);
    }
    pendingUpdates_.clear();
}

// Runs one callback. The entry itself stays valid throughout, because compact recycles nothing
// while updating_ is above zero.
void Scheduler::invoke(Entry& entry, float dt) {
    // Holding the target keeps it alive when its own callback removes it from the tree.
    Ref* target = entry.target;
    if (target) target->retain();
    // No copy: a cancelled entry keeps its callback until the frame ends, so rescheduling the
    // same key from inside it is safe.
    entry.callback(dt);
    if (target) target->release();
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * timeScale_;
    // A counter rather than a flag, so that an update called from within a callback does not end
    // the outer frame early.
    ++updating_;

    // Entries added meanwhile go to the end (timers) or wait (updates): the counts are fixed here.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Entry* e = updates_[i];
        // Checked just before the run, so a callback can still cancel or pause entries further
        // down the list in the same frame.
        if (e->cancelled || e->paused) continue;
        invoke(*e, static_cast<float>(dt));
    }

    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Fetched by index on each pass, since a callback may append to timers_ and reallocate it;
        // the entries themselves do not move.
        Entry* e = timers_[i];
        if (e->cancelled || e->paused) continue;
        e->elapsed += dt;
        if (e->waitingForDelay) {
            if (e->elapsed + TIME_EPSILON < e->delay) continue;
            e->waitingForDelay = false;
            float passed = static_cast<float>(e->elapsed);
            // Time beyond the delay counts towards the first interval: a delay of 0.5 reached at
            // 0.53 leaves 0.03.
            e->elapsed = std::max(0.0, e->elapsed - e->delay);
            // Must come before the run, so that the callback can schedule its own key again
            // without that new timer being removed afterwards.
            if (e->repeat != REPEAT_FOREVER && e->fired >= e->repeat) finishTimer(e);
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
        if (e->repeat != REPEAT_FOREVER && e->fired >= e->repeat) finishTimer(e);
        ++e->fired;
        invoke(*e, passed);
    }

    // Lowered first, because compact does nothing while a frame is counted as running.
    --updating_;
    compact();
}

}  // namespace engine
