#pragma once

#include <thread>

namespace engine {

// Loads libcurl on a helper thread for as long as it lives, so that the thirty-odd libraries it
// needs are mapped while the main thread is busy with something else (the key derivations of
// the databases at start-up). The first request then finds it ready or waits for the one load.
class CurlPreload {
public:
    CurlPreload();
    // Waits for the load to end: the process must not exit while the loader holds its lock.
    ~CurlPreload();
    CurlPreload(const CurlPreload&) = delete;
    CurlPreload& operator=(const CurlPreload&) = delete;

private:
    std::thread loader_;
};

}  // namespace engine
