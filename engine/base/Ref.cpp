#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
long liveCount = 0;
}

Ref::Ref() {
    ++liveCount;
}

Ref::~Ref() {
    --liveCount;
}

void Ref::retainDead() {
    Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
}

void Ref::releaseLast() {
    if (referenceCount_ == 0) {
        // Releasing a dead object would be a double delete: report it and leave memory alone.
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    referenceCount_ = 0;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveObjects() {
    return liveCount;
}

}  // namespace engine
