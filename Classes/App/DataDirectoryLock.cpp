/*
 * Claims a data directory by holding a non-blocking flock on a file inside it for as long as fd_
 * stays open.
 */
#include "App/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataDirectoryLock::~DataDirectoryLock() {
    // Closing the descriptor releases the lock; the file stays, which is harmless.
    if (fd_ >= 0) ::close(fd_);
}

bool DataDirectoryLock::acquire(const std::string& directory, std::string* error) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kFileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and, with it,
    // the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot create the lock " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, so the reason is saved first.
        const int reason = errno;
        ::close(fd);
        *error = reason == EWOULDBLOCK ? "another game is running on the data directory " + directory
                                       : "cannot lock " + path + ": " + std::strerror(reason);
        return false;
    }
    // Reached once the new lock is held, so a failed acquire leaves an earlier one in place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}
