#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds assets below the resource roots through ordered search paths, and owns the writable
// directory where the databases and settings live.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Roots are tried in order; the default is the build's resource directories.
    void setResourceRoots(const std::vector<std::string>& roots);
    const std::vector<std::string>& getResourceRoots() const { return roots_; }

    // Search paths are sub-directories of every root ("csb", "image", ...): for each root in
    // turn, every search path in order, then the root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute path naming a file is returned as it is; otherwise the first match under
    // the roots and search paths; empty when nothing matches. A relative name found is
    // remembered until the roots or search paths change, or purgeCachedEntries().
    std::string fullPathForFilename(const std::string& name) const;
    // Forgets remembered paths, for files moved below the roots while running.
    void purgeCachedEntries();
    // Changes whenever a name may resolve differently than before (roots, search paths, purge).
    uint64_t getSearchRevision() const { return searchRevision_; }
    bool isFileExist(const std::string& name) const;
    // The whole file; false when it cannot be found or read.
    bool getContents(const std::string& name, std::string* out) const;
    // At most the first `count` bytes (all of a shorter file), for a format's header; false
    // when the file cannot be found or read.
    bool getLeadingBytes(const std::string& name, size_t count, std::string* out) const;
    std::string getStringFromFile(const std::string& name) const;

    // Always ends with "/". Created on demand by ensureWritablePath().
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);
    // Creates the writable directory (and parents); false with a reason when it cannot be used.
    bool ensureWritablePath(std::string* error) const;

    // The per-user default writable directory ($XDG_DATA_HOME/marblewisp or ~/.local/share/marblewisp).
    static std::string defaultWritablePath();

private:
    FileUtils();
    std::string search(const std::string& name) const;
    // Up to `limit` bytes of the file found for `name`.
    bool read(const std::string& name, size_t limit, std::string* out) const;
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    // Assets do not move while the game runs; every lookup would otherwise stat each candidate.
    mutable std::unordered_map<std::string, std::string> resolved_;
    uint64_t searchRevision_ = 0;
};

}  // namespace engine
