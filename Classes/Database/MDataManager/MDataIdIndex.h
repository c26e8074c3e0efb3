#pragma once

#include <unordered_map>
#include <vector>

// Where the first row of each id sits in a loaded table, found without a scan: the battle asks
// for the same parameters every frame. Rebuilt whenever the table is loaded.
class MDataIdIndex {
public:
    template <class Record>
    void build(const std::vector<Record>& rows) {
        dense_.clear();
        sparse_.clear();
        for (size_t at = 0; at < rows.size(); ++at) {
            const int id = rows[at].id;
            if (id >= 0 && id < kDenseLimit) {
                if (dense_.size() <= static_cast<size_t>(id)) dense_.resize(static_cast<size_t>(id) + 1, -1);
                if (dense_[static_cast<size_t>(id)] < 0) dense_[static_cast<size_t>(id)] = static_cast<int>(at);
            } else {
                sparse_.emplace(id, static_cast<int>(at));  // keeps the first
            }
        }
    }

    template <class Record>
    const Record* find(const std::vector<Record>& rows, int id) const {
        int at = -1;
        if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
            at = dense_[static_cast<size_t>(id)];
        } else if (const auto it = sparse_.find(id); it != sparse_.end()) {
            at = it->second;
        }
        return at >= 0 && static_cast<size_t>(at) < rows.size() ? &rows[static_cast<size_t>(at)] : nullptr;
    }

private:
    static constexpr int kDenseLimit = 4096;
    std::vector<int> dense_;
    std::unordered_map<int, int> sparse_;
};
