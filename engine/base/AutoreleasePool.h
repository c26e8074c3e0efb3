#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references given up by autorelease(); the director empties it after each frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every queued reference once; objects queued while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
    std::vector<Ref*> spare_;
};

}  // namespace engine
