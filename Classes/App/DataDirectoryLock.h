#pragma once

#include <string>

// One game per data directory: an exclusive lock on a file in it, held until destruction. A
// second game on the same directory would otherwise overwrite the first one's progress.
class DataDirectoryLock {
public:
    DataDirectoryLock() = default;
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    // False with a reason when another process holds the directory or the lock cannot be made.
    bool acquire(const std::string& directory, std::string* error);

    static constexpr const char* kFileName = "marblewisp.lock";

private:
    int fd_ = -1;
};
