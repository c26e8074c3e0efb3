/*
 * Keeps a sorted vector of (point, id) keys beside a map from id to points. The map tells which
 * key to look for and a binary search finds it in the vector, so changing points means erasing the
 * old key and inserting a new one. Writers take the mutex exclusively and readers share it; the
 * State helpers take no lock themselves and rely on the caller holding it.
 */
#include "server/RankingBoard.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

namespace {

// Ranking order: more points first, then the lower id.
using Key = std::pair<uint32_t, uint32_t>;  // (point, id)

// A strict order, as sort and lower_bound require: (50, 9) comes before (40, 2), which comes
// before (40, 7).
bool before(const Key& a, const Key& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second < b.second;
}

}  // namespace

struct RankingBoard::State {
    mutable std::shared_mutex mutex;
    std::vector<Key> order;
    std::unordered_map<uint32_t, uint32_t> pointOf;

    void erase(uint32_t id) {
        auto found = pointOf.find(id);
        if (found == pointOf.end()) return;
        Key key(found->second, id);
        auto at = std::lower_bound(order.begin(), order.end(), key, before);
        if (at != order.end() && *at == key) order.erase(at);
        pointOf.erase(found);
    }

    // The id must not be on the board yet, or its old key would stay in order with nothing in the
    // map leading to it; set and update erase first.
    void insert(uint32_t id, uint32_t point) {
        Key key(point, id);
        order.insert(std::lower_bound(order.begin(), order.end(), key, before), key);
        pointOf[id] = point;
    }

    // With points 50, 40, 40, 30, countAbove(40) is 1.
    std::size_t countAbove(uint32_t point) const {
        // Everything before (point, 0) has more points.
        return static_cast<std::size_t>(std::lower_bound(order.begin(), order.end(), Key(point, 0), before) -
                                        order.begin());
    }
};

RankingBoard::RankingBoard() : state_(std::make_unique<State>()) {}

RankingBoard::~RankingBoard() = default;

void RankingBoard::reset(const std::vector<Entry>& entries) {
    std::vector<Key> order;
    std::unordered_map<uint32_t, uint32_t> pointOf;
    order.reserve(entries.size());
    for (const Entry& entry : entries) {
        // A repeated id keeps its first entry, so both containers hold the same players.
        if (pointOf.emplace(entry.id, entry.point).second) order.emplace_back(entry.point, entry.id);
    }
    std::sort(order.begin(), order.end(), before);
    // Sorting is done before locking, so readers wait only for the swaps, and the old contents are
    // freed after the lock is released.
    std::unique_lock<std::shared_mutex> lock(state_->mutex);
    state_->order.swap(order);
    state_->pointOf.swap(pointOf);
}

void RankingBoard::set(uint32_t id, uint32_t point) {
    std::unique_lock<std::shared_mutex> lock(state_->mutex);
    state_->erase(id);
    state_->insert(id, point);
}

void RankingBoard::update(uint32_t id, uint32_t point) {
    std::unique_lock<std::shared_mutex> lock(state_->mutex);
    // The check and the move share one lock, so a player removed in the meantime is not put back.
    if (state_->pointOf.count(id) == 0) return;
    state_->erase(id);
    state_->insert(id, point);
}

void RankingBoard::remove(uint32_t id) {
    std::unique_lock<std::shared_mutex> lock(state_->mutex);
    state_->erase(id);
}

std::size_t RankingBoard::size() const {
    std::shared_lock<std::shared_mutex> lock(state_->mutex);
    return state_->order.size();
}

int32_t RankingBoard::rankOf(uint32_t point) const {
    std::shared_lock<std::shared_mutex> lock(state_->mutex);
    std::size_t above = state_->countAbove(point);
    return static_cast<int32_t>(std::min<std::size_t>(above + 1, std::numeric_limits<int32_t>::max()));
}

std::size_t RankingBoard::placeOf(uint32_t id, uint32_t point) const {
    std::shared_lock<std::shared_mutex> lock(state_->mutex);
    auto found = state_->pointOf.find(id);
    // The largest id sorts behind equal points. A player on the board with other points than those
    // given is placed like a newcomer too.
    Key key = (found != state_->pointOf.end() && found->second == point)
                  ? Key(point, id)
                  : Key(point, std::numeric_limits<uint32_t>::max());
    return static_cast<std::size_t>(
        std::lower_bound(state_->order.begin(), state_->order.end(), key, before) - state_->order.begin());
}

bool RankingBoard::within(uint32_t id, std::size_t places) const {
    std::shared_lock<std::shared_mutex> lock(state_->mutex);
    auto found = state_->pointOf.find(id);
    if (found == state_->pointOf.end()) return false;
    const Key key(found->second, id);
    const std::vector<Key>& order = state_->order;
    return static_cast<std::size_t>(std::lower_bound(order.begin(), order.end(), key, before) - order.begin()) <
           places;
}

std::vector<RankingBoard::Entry> RankingBoard::window(std::size_t first, std::size_t count) const {
    std::shared_lock<std::shared_mutex> lock(state_->mutex);
    std::vector<Entry> out;
    const std::vector<Key>& order = state_->order;
    if (first >= order.size()) return out;
    std::size_t last = std::min(order.size(), first + count);
    out.reserve(last - first);
    // A tie may begin before the window: with points 50, 40, 40, 30 and first 2, the rank starts
    // at 2, not 3, and the next entry gets 4.
    std::size_t rank = state_->countAbove(order[first].first) + 1;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first && order[i].first != order[i - 1].first) rank = i + 1;
        Entry entry;
        entry.id = order[i].second;
        entry.point = order[i].first;
        entry.rank = static_cast<int32_t>(std::min<std::size_t>(rank, std::numeric_limits<int32_t>::max()));
        out.push_back(entry);
    }
    return out;
}
