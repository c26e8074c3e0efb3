#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects may still be released while static destructors run.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // The two buffers trade places every frame and keep their capacity, so queueing allocates
    // nothing once warm. A clear from inside a release starts from an empty buffer.
    std::vector<Ref*> releasing;
    releasing.swap(spare_);
    releasing.swap(objects_);
    for (Ref* object : releasing) object->release();
    releasing.clear();
    if (spare_.capacity() < releasing.capacity()) spare_.swap(releasing);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
