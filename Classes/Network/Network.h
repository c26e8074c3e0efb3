#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The arena's HTTP request layer: hands requests to the engine's shared client, keeps each
// request's callbacks until its reply arrives and routes the reply to them by request number.
// Main thread only.
class Network {
public:
    enum TYPE : int { TYPE_GET = 0, TYPE_POST = 1, TYPE_PUT = 2, TYPE_DELETE = 3 };

    struct Request {
        int id = 0;  // replaced by connect()
        std::string url;
        int type = TYPE_POST;
        // Status 200: the body, unscrambled with responseKey (0: as received).
        std::function<void(const std::string&)> onSuccess;
        // No answer, or a status other than 200.
        std::function<void()> onFailure;
        int responseKey = 0;
    };

    // Numbering starts again at 0 once this request has been answered successfully.
    static constexpr int kLastRequestNumber = 50000;
    static constexpr double kConnectTimeoutSeconds = 5.0;
    // Long enough for a slow mobile link, short enough that the loading overlay always ends.
    static constexpr double kDefaultReadTimeoutSeconds = 10.0;

    static Network* getInstance();

    // Returns at once; the reply comes later through onHttpRequestCallBack.
    void connect(const Request& request, const std::string& body);
    void onHttpRequestCallBack(engine::HttpClient* client, engine::HttpResponse* response);
    // Diagnostics of a failed request; the text never holds a body or an account.
    void errorMessage(const std::string& text);

    // Applies to requests sent from now on.
    void setReadTimeout(double seconds) { readTimeoutSeconds_ = seconds; }
    double getReadTimeout() const { return readTimeoutSeconds_; }

    int getNextId() const { return nextId_; }
    std::size_t getPendingCount() const { return pending_.size(); }
    bool isPending(int id) const { return pending_.count(id) != 0; }

private:
    Network() = default;
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    std::unordered_map<int, Request> pending_;
    int nextId_ = 0;
    double readTimeoutSeconds_ = kDefaultReadTimeoutSeconds;
};
