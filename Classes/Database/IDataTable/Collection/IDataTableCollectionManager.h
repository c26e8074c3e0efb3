#pragma once

#include <unordered_set>

#include "Database/MDataManager/MDataSingleton.h"

// The master characters ever owned, as a set in memory.
class IDataTableCollectionManager : public MDataSingleton<IDataTableCollectionManager> {
public:
    void initVectors();

    const std::unordered_set<int>& getCollectionSet() const { return collection_; }
    bool existCollection(int masterId) const;
    // True at once when already collected.
    bool insertCollectionIfNotExist(int masterId);

private:
    friend class MDataSingleton<IDataTableCollectionManager>;
    IDataTableCollectionManager() = default;

    std::unordered_set<int> collection_;
};
