/*
 * Holds the help rows in one vector, filled when getInstance() creates the manager.
 */
#pragma once

#include <vector>

#include "Database/MData/MDataHelp.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_help: the help pages.
class MDataTableHelpManager : public MDataSingleton<MDataTableHelpManager> {
public:
    // nullptr when no row has the id; otherwise valid until deleteInstance().
    const MData::Help* getHelp(int id) const;
    const std::vector<MData::Help>& getHelpList() const { return helps_; }

private:
    friend class MDataSingleton<MDataTableHelpManager>;
    MDataTableHelpManager() = default;
    void initVectors();

    std::vector<MData::Help> helps_;
};
