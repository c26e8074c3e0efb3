#pragma once

#include <string>

// A fresh writable directory for one test: the settings store and the databases start empty
// there, and everything is removed afterwards.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
