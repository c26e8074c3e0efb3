#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The ranked players' points in ranking order (points high to low, then id), in memory, so
// that ranks and ranking windows cost a binary search instead of a count over the table.
// Ranks are shared by equal points: 1 + the number of players with more points. Safe to
// use from many threads.
class RankingBoard {
public:
    struct Entry {
        uint32_t id = 0;
        uint32_t point = 0;
        int32_t rank = 0;
    };

    RankingBoard();
    ~RankingBoard();
    RankingBoard(const RankingBoard&) = delete;
    RankingBoard& operator=(const RankingBoard&) = delete;

    // Replaces the whole board; entries need no order, rank is ignored.
    void reset(const std::vector<Entry>& entries);
    // Adds the player or moves it to its new points.
    void set(uint32_t id, uint32_t point);
    // Moves a player that is on the board; does nothing otherwise.
    void update(uint32_t id, uint32_t point);
    void remove(uint32_t id);

    std::size_t size() const;
    // The rank a player with these points has (or would have, entering the board).
    int32_t rankOf(uint32_t point) const;
    // The 0-based place of (id, point) in ranking order; for a player not on the board, the
    // place it would take behind everyone with the same points.
    std::size_t placeOf(uint32_t id, uint32_t point) const;
    // True when the player is on the board within its first `places` places.
    bool within(uint32_t id, std::size_t places) const;
    // Up to count entries from the 0-based place `first`, with their ranks.
    std::vector<Entry> window(std::size_t first, std::size_t count) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
