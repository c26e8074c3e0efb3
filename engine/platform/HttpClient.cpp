/*
 * Runs HTTP transfers on a curl multi handle driven by one worker thread. send() checks a request
 * on the main thread, fixes its time-outs in a Job and submits it; the worker starts it, collects
 * the result and calls deliver(), which posts the callback to MainThreadQueue. Refused requests
 * also go through deliver(), so their callbacks do not run inside send() either. New jobs cross
 * between the threads under the worker's mutex. The unanswered count rises in send() and falls
 * once the completion has been posted.
 */
#include "engine/platform/HttpClient.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/platform/CurlLibrary.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {
namespace {

constexpr double kDefaultConnectSeconds = 5.0;
constexpr double kDefaultReadSeconds = 15.0;
// curl reads 0 as "no limit"; keep every limit a real, finite one.
constexpr double kMinimumSeconds = 0.001;
constexpr double kMaximumSeconds = 24.0 * 3600.0;
// Upper bound of one wait of the worker when nothing wakes it earlier.
constexpr int kIdlePollMilliseconds = 1000;

// getInstance() fills this pointer and destroyInstance() empties it, so peekInstance() returns
// null before the first and after the second.
std::unique_ptr<HttpClient>& holder() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

const CurlLibrary& curl() {
    // Only reached once curlReady() said yes.
    return *CurlLibrary::get();
}

bool curlReady() {
    // Once per process: the first client loads it, unless a CurlPreload already has.
    return CurlLibrary::get() != nullptr;
}

bool hasWebScheme(const std::string& url) {
    auto startsWith = [&url](const char* prefix) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// 5.0 gives 5000; zero, negative values and NaN give 1, and anything above a day gives 86400000.
long toMilliseconds(double seconds) {
    if (!(seconds >= kMinimumSeconds)) seconds = kMinimumSeconds;  // also catches NaN
    return static_cast<long>(std::min(seconds, kMaximumSeconds) * 1000.0);
}

// curl takes a return value other than the byte count it passed as a write error and aborts the
// transfer. The data has no terminating zero, hence the explicit length.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One transfer. The request inside `response` may hold game callbacks, so a Job that still
// owns it is only ever destroyed on the main thread.
struct Job {
    std::shared_ptr<HttpResponse> response;
    long connectMs = 0;
    long totalMs = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // curl writes to the body and the error buffer through raw pointers set in start(), so a Job
    // must stay at one heap address while its transfer runs.
    std::string body;
    char error[CURL_ERROR_SIZE] = {};

    // The handle goes before the header list, which curl may use for as long as the handle exists.
    ~Job() {
        if (easy) curl().easy_cleanup(easy);
        curl().slist_free_all(headers);
    }
};

}  // namespace

class HttpClient::Worker {
public:
    explicit Worker(HttpClient* owner) : owner_(owner), multi_(curl().multi_init()) {
        // Started in the constructor's body, when the members declared after thread_ already
        // exist; run() uses them at once.
        if (multi_) thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        // Without the wake-up, the join below could wait for a whole idle poll.
        if (multi_) curl().multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
        // The worker has detached every handle; the jobs themselves die here, on the main thread.
        active_.clear();
        incoming_.clear();
        if (multi_) curl().multi_cleanup(multi_);
    }

    bool usable() const { return multi_ != nullptr && thread_.joinable(); }

    void submit(std::unique_ptr<Job> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        // curl remembers a wake-up sent while nobody is polling and ends the next poll at once, so
        // a job queued just after the worker emptied the queue is not held up.
        curl().multi_wakeup(multi_);
    }

private:
    void run() {
        for (;;) {
            std::deque<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_) break;
                // Taking the whole queue in one swap keeps the lock short; transfers start without
                // it, so submit() does not wait for curl.
                fresh.swap(incoming_);
            }
            for (auto& job : fresh) start(std::move(job));
            int running = 0;
            curl().multi_perform(multi_, &running);
            collectFinished();
            curl().multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
        }
        // Unfinished transfers leave curl here, but their Jobs stay in the map because their
        // requests may hold game callbacks. Clearing the pointer keeps ~Job from cleaning up the
        // same handle twice.
        for (auto& entry : active_) {
            curl().multi_remove_handle(multi_, entry.first);
            curl().easy_cleanup(entry.first);
            entry.second->easy = nullptr;
        }
    }

    void start(std::unique_ptr<Job> job) {
        job->easy = curl().easy_init();
        if (!job->easy) {
            finish(std::move(job), "cannot create a transfer");
            return;
        }
        CURL* easy = job->easy;
        const HttpRequest& request = *job->response->getHttpRequest();
        curl().easy_setopt(easy, CURLOPT_URL, request.getUrl().c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
        curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#else
        curl().easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        // Stops curl from using signals for time-outs, which does not work reliably with several
        // threads.
        curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job->connectMs);
        curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, job->totalMs);
        curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, job->error);
        curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl().easy_setopt(easy, CURLOPT_WRITEDATA, &job->body);
        curl().easy_setopt(easy, CURLOPT_PRIVATE, job.get());

        bool callerSetExpect = false;
        for (const auto& line : request.getHeaders()) {
            job->headers = curl().slist_append(job->headers, line.c_str());
            if (line.size() >= 7 && strncasecmp(line.c_str(), "Expect:", 7) == 0) callerSetExpect = true;
        }

        const std::string& data = request.getRequestData();
        const HttpRequest::Type type = request.getRequestType();
        // POST and PUT take the body path even with no data, sending a length of 0; DELETE does so
        // only when it has data.
        const bool withBody = type == HttpRequest::Type::Post || type == HttpRequest::Type::Put ||
                              (type == HttpRequest::Type::Delete && !data.empty());
        // POST needs no verb here because CURLOPT_POST below selects it. PUT and DELETE override
        // the verb, while a body of theirs still travels the way a POST body does.
        if (type == HttpRequest::Type::Get) {
            curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (type != HttpRequest::Type::Post) {
            curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, HttpRequest::methodName(type).c_str());
        }
        if (withBody) {
            curl().easy_setopt(easy, CURLOPT_POST, 1L);
            // The size is given explicitly: binary bodies contain zero bytes.
            curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
            // curl keeps this pointer without copying the bytes. They belong to the request inside
            // the response, which the Job holds until the transfer is over.
            curl().easy_setopt(easy, CURLOPT_POSTFIELDS, data.data());
            // Saves a round trip (and a stall on servers that ignore it) before the body goes out.
            if (!callerSetExpect) job->headers = curl().slist_append(job->headers, "Expect:");
        }
        // Set after the last append, so that the list includes the "Expect:" line added above.
        if (job->headers) curl().easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);

        if (curl().multi_add_handle(multi_, easy) != CURLM_OK) {
            finish(std::move(job), "cannot start the transfer");
            return;
        }
        active_[easy] = std::move(job);
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl().multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Handle and result are copied out first, since the message is no longer valid after
            // multi_remove_handle.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto it = active_.find(easy);
            if (it == active_.end()) continue;
            std::unique_ptr<Job> job = std::move(it->second);
            active_.erase(it);
            curl().multi_remove_handle(multi_, easy);
            // Success means a complete exchange, not a good status: a 404 arrives here and is
            // passed on with code 404.
            if (result == CURLE_OK) {
                long code = 0;
                curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
                job->response->setSucceed(true);
                job->response->setResponseCode(code);
                job->response->setResponseData(std::move(job->body));
                finish(std::move(job), {});
            } else {
                std::string error = curl().easy_strerror(result);
                if (job->error[0] != '\0') error += std::string(": ") + job->error;
                finish(std::move(job), error);
            }
        }
    }

    // An empty error means the response is already filled in.
    void finish(std::unique_ptr<Job> job, const std::string& error) {
        // Once the response has been moved out, the Job holds no game callbacks and can be
        // destroyed on the worker thread.
        if (!error.empty()) job->response->fail(error);
        owner_->deliver(std::move(job->response));
    }

    HttpClient* owner_;
    CURLM* multi_;
    std::thread thread_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::deque<std::unique_ptr<Job>> incoming_;
    // Touched by the worker thread only, until it has been joined.
    std::map<CURL*, std::unique_ptr<Job>> active_;
};

HttpClient* HttpClient::getInstance() {
    if (!holder()) holder().reset(new HttpClient());
    return holder().get();
}

HttpClient* HttpClient::peekInstance() { return holder().get(); }

void HttpClient::destroyInstance() {
    holder().reset();
}

HttpClient::HttpClient()
    : connectSeconds_(kDefaultConnectSeconds),
      readSeconds_(kDefaultReadSeconds),
      alive_(std::make_shared<bool>(true)) {}

HttpClient::~HttpClient() {
    // Joins the worker while the members that deliver() uses still exist. Dropping alive_
    // afterwards turns completions still in the queue into no-ops.
    worker_.reset();
    alive_.reset();
}

// Stored as given and clamped only when send() converts it; requests already sent keep their old
// limits.
void HttpClient::setTimeoutForConnect(double seconds) {
    connectSeconds_ = seconds;
}

void HttpClient::setTimeoutForRead(double seconds) {
    readSeconds_ = seconds;
}

void HttpClient::send(HttpRequest request) {
    // Counted before the checks, because each way out of this method leads to deliver(), which
    // takes the count down again.
    ++unanswered_;
    auto response = std::make_shared<HttpResponse>(std::move(request));
    const HttpRequest& sent = *response->getHttpRequest();
    if (!hasWebScheme(sent.getUrl())) {
        response->fail("unsupported address \"" + sent.getUrl() +
                       "\": only http:// and https:// are allowed");
        deliver(std::move(response));
        return;
    }
    if (HttpRequest::methodName(sent.getRequestType()).empty()) {
        response->fail("unsupported request method " +
                       std::to_string(static_cast<int>(sent.getRequestType())));
        deliver(std::move(response));
        return;
    }
    if (!worker_ && curlReady()) worker_.reset(new Worker(this));
    if (!worker_ || !worker_->usable()) {
        worker_.reset();  // the next send tries again
        response->fail("the HTTP worker could not be started");
        deliver(std::move(response));
        return;
    }
    auto job = std::make_unique<Job>();
    job->response = std::move(response);
    job->connectMs = toMilliseconds(connectSeconds_);
    // curl's total limit includes connecting, so the two are added: the defaults give 5000 + 15000
    // = 20000 ms.
    job->totalMs = toMilliseconds(connectSeconds_) + toMilliseconds(readSeconds_);
    worker_->submit(std::move(job));
}

void HttpClient::deliver(std::shared_ptr<HttpResponse> response) {
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::post([alive, this, response] {
        // The client is destroyed on the main thread, where this task also runs, so it cannot
        // vanish between the check and the start of the callback.
        if (alive.expired()) return;
        const HttpRequest::ResponseCallback& callback = response->getHttpRequest()->getResponseCallback();
        if (callback) callback(this, response.get());
    });
    // After the post: once the count drops, the completion is already waiting in the queue.
    {
        std::lock_guard<std::mutex> lock(answeredMutex_);
        --unanswered_;
    }
    answered_.notify_all();
}

// True means the completions are queued, not that their callbacks have run; MainThreadQueue must
// still be drained.
bool HttpClient::waitForAnswers(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(answeredMutex_);
    return answered_.wait_for(lock, timeout, [this] { return unanswered_.load() == 0; });
}

}  // namespace engine
