#pragma once

namespace engine {

// Intrusive reference count. A new object holds one reference owned by its creator;
// `create()` functions hand that reference to the autorelease pool, which drops it at the
// end of the frame unless someone (a parent, a manager) retained the object meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every hold and step takes one; only the faulty cases leave the header.
    void retain() {
        if (referenceCount_ == 0) return retainDead();
        ++referenceCount_;
    }
    // Deletes the object when the count reaches zero.
    void release() {
        if (referenceCount_ <= 1) return releaseLast();
        --referenceCount_;
    }
    // Queues one release for the end of the frame; returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

    // Objects alive right now (for leak checks in tests).
    static long liveObjects();

protected:
    Ref();

private:
    void retainDead();
    void releaseLast();

    unsigned int referenceCount_ = 1;
};

}  // namespace engine
