#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request, handed to HttpClient::send by value. The response carries a copy of it,
// so the handler can read the tag and user data after the sender has moved on.
class HttpRequest {
public:
    // The numbers match the method codes the game stores with its requests.
    enum class Type { Get = 0, Post = 1, Put = 2, Delete = 3 };
    // Runs on the main thread; the response is valid only during the call.
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    // http:// or https:// only; anything else completes as a failure.
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // Full header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The body: any bytes, zero bytes included. Sent with POST and PUT (and DELETE when set).
    void setRequestData(const char* data, size_t size) { data_.assign(data, size); }
    void setRequestData(const std::string& data) { data_ = data; }
    const std::string& getRequestData() const { return data_; }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

    // Not owned; the sender keeps it alive until the callback has run.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // "GET", "POST", ...; empty for a value outside Type.
    static std::string methodName(Type type);

private:
    Type type_ = Type::Get;
    std::string url_;
    std::vector<std::string> headers_;
    std::string data_;
    std::string tag_;
    ResponseCallback callback_;
    void* userData_ = nullptr;
};

}  // namespace engine
