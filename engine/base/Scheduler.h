#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Per-frame updates and keyed timers, each owned by a target (usually a node; may be null for
// timers that belong to no object). Every frame runs the updates (by priority, then by order of
// registration), then the timers (by order of registration), all with dt × time scale.
// Callbacks may unschedule themselves or others, schedule new ones (those first run next frame)
// or destroy their own target: the target is retained while its callback runs.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires every `interval` seconds (0 = every frame) after an initial `delay`, `repeat` + 1 times
    // in all (REPEAT_FOREVER for no end). Scheduling a key the target already uses replaces that timer.
    void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(Callback callback, Ref* target, float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, Ref* target) const;

    // One update per target; a second call replaces the first.
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(Ref* target) const;

    // Removes the target's updates and timers.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // A paused target keeps its timers but they neither fire nor advance.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Multiplies every dt given to updates, timers and actions (fever, the speed button).
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }

    // Runs `task` on the main thread at the start of a coming frame; safe from any thread.
    static void performInMainThread(std::function<void()> task);

    // One frame with unscaled `dt`.
    void update(float dt);

    // Elapsed-time comparisons allow this much error, so that three frames of 1/30 s make 0.1 s.
    static constexpr double TIME_EPSILON = 1e-5;

private:
    struct Entry;
    // What one target has scheduled, so that its removal and pausing touch only its own entries.
    struct TargetRecord {
        Entry* update = nullptr;
        std::vector<Entry*> timers;
        bool paused = false;
    };
    using TargetMap = std::unordered_map<Ref*, TargetRecord>;

    Entry* newEntry(Callback callback, Ref* target, bool paused);
    Entry* findTimer(const std::string& key, Ref* target) const;
    TargetRecord* findRecord(Ref* target) const;
    TargetRecord& recordFor(Ref* target);
    void forgetRecordIfEmpty(Ref* target);
    void cancel(Entry* entry);
    void finishTimer(Entry* entry);
    void cancelAll(TargetRecord& record);
    void compact();
    void invoke(Entry& entry, float dt);

    // Both lists keep cancelled entries until the frame that walks them ends: callbacks
    // are walked by index, so removal never shifts what is still to run.
    std::vector<Entry*> updates_;
    std::vector<Entry*> timers_;
    // Updates scheduled while a frame runs join the sorted list after it.
    std::vector<Entry*> pendingUpdates_;
    TargetMap targets_;
    // Map nodes and entries kept for reuse, so that effects coming and going allocate nothing.
    std::vector<TargetMap::node_type> spareRecords_;
    std::vector<std::unique_ptr<Entry>> spareEntries_;
    float timeScale_ = 1.0f;
    int updating_ = 0;
    bool hasCancelled_ = false;
};

}  // namespace engine
