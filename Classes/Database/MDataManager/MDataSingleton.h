#pragma once

// The life cycle shared by the master-data managers: created and loaded on first use,
// destroyed by deleteInstance() so that the next getInstance() loads anew.
// A manager derives from MDataSingleton<Manager>, befriends it and defines initVectors().
template <class Manager>
class MDataSingleton {
public:
    static Manager* getInstance() {
        if (!instance_) {
            instance_ = new Manager();
            instance_->initVectors();
        }
        return instance_;
    }

    static void deleteInstance() {
        delete instance_;
        instance_ = nullptr;
    }

protected:
    MDataSingleton() = default;
    ~MDataSingleton() = default;
    MDataSingleton(const MDataSingleton&) = delete;
    MDataSingleton& operator=(const MDataSingleton&) = delete;

private:
    static inline Manager* instance_ = nullptr;
};
