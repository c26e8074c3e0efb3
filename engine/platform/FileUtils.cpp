/*
 * Resolves asset names to files by probing the roots and search paths, and remembers the hits so
 * that later lookups skip the disk. The reading methods share one routine that resolves the name
 * first and then loads its bytes. Remembered paths hold only for the current roots and search
 * paths, so changing either empties the cache and raises the revision. The writable directory is
 * separate: its path is chosen at construction, but it is created only on request.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Empty pieces are dropped: "a::b:" gives "a" and "b", and an empty text gives no entries.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ':'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// An empty path stays empty; turning it into "/" would move relative candidates to the filesystem
// root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Makes one level at a time, since mkdir does not create parents: "/a/b/" tries "/a/", then
// "/a/b/". The leading "/" is skipped, and levels that already exist are passed over.
bool makeDirectories(const std::string& path, std::string* error) {
    std::string partial;
    for (size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        if ((path[i] == '/' && i > 0) || i + 1 == path.size()) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                if (error) *error = "cannot create " + partial + ": " + std::strerror(errno);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
#ifdef MARBLEWISP_RESOURCE_DIRS
    roots_ = splitList(MARBLEWISP_RESOURCE_DIRS);
#endif
    // The variable replaces the built-in list rather than adding to it; set but empty, it leaves
    // no roots.
    if (const char* env = std::getenv("MARBLEWISP_RESOURCES")) roots_ = splitList(env);
    writablePath_ = withSlash(defaultWritablePath());
}

void FileUtils::setResourceRoots(const std::vector<std::string>& roots) {
    roots_ = roots;
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    resolved_.clear();
    ++searchRevision_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // Absolute names bypass the cache and are checked on disk at each call.
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    auto known = resolved_.find(name);
    if (known != resolved_.end()) return known->second;
    std::string found = search(name);
    // A miss is asked again: a file may be added below the roots later (a healed script).
    if (!found.empty()) resolved_.emplace(name, found);
    return found;
}

// With roots a and b, search path "image" and name "x.png", the order is a/image/x.png, a/x.png,
// b/image/x.png, b/x.png. An earlier root therefore wins even over a search path of a later one.
std::string FileUtils::search(const std::string& name) const {
    for (const auto& root : roots_) {
        const std::string base = withSlash(root);
        for (const auto& sub : searchPaths_) {
            std::string candidate = base + withSlash(sub) + name;
            if (isRegularFile(candidate)) return candidate;
        }
        if (isRegularFile(base + name)) return base + name;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::getContents(const std::string& name, std::string* out) const {
    return read(name, std::numeric_limits<size_t>::max(), out);
}

bool FileUtils::getLeadingBytes(const std::string& name, size_t count, std::string* out) const {
    return read(name, count, out);
}

bool FileUtils::read(const std::string& name, size_t limit, std::string* out) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // The size is only a first guess: if fstat fails or reports 0, the buffer starts empty and the
    // content arrives through the spill buffer.
    std::string bytes(::fstat(fd, &st) == 0 && st.st_size > 0 ? std::min(limit, static_cast<size_t>(st.st_size)) : 0,
                      '\0');
    size_t done = 0;
    bool ok = true;
    // Read into place up to the size fstat gave; a file that grew since is read on to its end
    // (or the limit) through a small buffer.
    for (;;) {
        char spill[4096];
        const bool inPlace = done < bytes.size();
        // With limit 16 and a 100-byte file, 16 bytes are read in place, then limit - done is 0
        // and the loop ends.
        const size_t room = inPlace ? bytes.size() - done : std::min(sizeof spill, limit - done);
        if (room == 0) break;
        const ssize_t n = ::read(fd, inPlace ? &bytes[done] : spill, room);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!inPlace) bytes.append(spill, static_cast<size_t>(n));
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok) return false;
    // Cuts the unfilled zero bytes when the file turned out shorter than fstat said. The caller's
    // string is replaced only after a complete read, so a failure leaves it alone.
    bytes.resize(done);
    *out = std::move(bytes);
    return true;
}

// A missing file and an empty one both give an empty string; getContents() tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    getContents(name, &text);
    return text;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

bool FileUtils::ensureWritablePath(std::string* error) const {
    if (writablePath_.empty()) {
        if (error) *error = "no writable directory";
        return false;
    }
    if (!makeDirectories(writablePath_, error)) return false;
    if (::access(writablePath_.c_str(), W_OK | X_OK) != 0) {
        if (error) *error = "cannot write to " + writablePath_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// A variable that is set but empty counts as unset. The last resort is relative to the current
// directory.
std::string FileUtils::defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "marblewisp/";
    if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + ".local/share/marblewisp/";
    return "./marblewisp-data/";
}

}  // namespace engine
