#pragma once

#include "engine/base/Ref.h"

// A process-wide object of type T, made on the first getInstance() and deleted when the
// program exits. T derives Singleton<T>, befriends it and may override init().
template <class T>
class Singleton : public engine::Ref {
public:
    // Null when init() refused; the next call tries again.
    static T* getInstance() {
        (void)&holder_;  // instantiates the holder, so that the instance goes at exit
        if (!initialized_) {
            if (!instance_) instance_ = new T();
            initialized_ = instance_->init();
            if (!initialized_) {
                instance_->release();
                instance_ = nullptr;
            }
        }
        return instance_;
    }

    ~Singleton() override = default;
    virtual bool init() { return true; }

protected:
    Singleton() = default;

private:
    struct Auto {
        ~Auto() {
            if (instance_) instance_->release();
            instance_ = nullptr;
            initialized_ = false;
        }
    };

    static inline T* instance_ = nullptr;
    static inline bool initialized_ = false;
    static inline Auto holder_;
};
