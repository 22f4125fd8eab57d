#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"

// What came back from one request. A transfer error leaves status 0 and fills error.
struct HttpResult {
    long status = 0;
    std::string body;
    std::string error;

    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    // The text handed to onFailed: the transfer error, or "HTTP error <status>".
    std::string FailureMessage() const;
};

struct HttpRequest {
    enum class Method { Get, PostForm };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    Method method = Method::Get;
    std::string url;
    Fields headers;     // sent as "name: value"; never logged (they may carry keys)
    Fields formFields;  // POST only, sent as application/x-www-form-urlencoded
    double timeoutSeconds = 30.0;
};

// HTTP(S) on libcurl. Requests run on worker threads; results come back through the main-thread
// queue, so callbacks run when the frame loop drains it. Certificates and host names are always
// verified, only http and https are spoken, and redirects are followed only to https.
class HttpClient {
public:
    using Fields = HttpRequest::Fields;
    using SuccessCallback = std::function<void(const std::string& body)>;
    using FailureCallback = std::function<void(const std::string& message)>;
    using ResultCallback = std::function<void(const HttpResult& result)>;

    explicit HttpClient(MainThreadQueue& queue = MainThreadQueue::Instance(), int workers = 2);
    // Aborts transfers in flight; their callbacks are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client, on MainThreadQueue::Instance().
    static HttpClient& Shared();

    void Get(const std::string& url, Fields headers, SuccessCallback onSuccess, FailureCallback onFailed,
             double timeoutSeconds = 30.0);
    void PostForm(const std::string& url, Fields formFields, Fields headers, SuccessCallback onSuccess,
                  FailureCallback onFailed, double timeoutSeconds = 30.0);

    // Any request; onDone gets the whole result on the main thread.
    void Send(HttpRequest request, ResultCallback onDone);

    // Runs one request on the calling thread (what the workers do).
    static HttpResult Perform(const HttpRequest& request, const std::atomic<bool>* abort = nullptr);

private:
    void WorkerLoop();

    MainThreadQueue& _queue;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::atomic<bool> _stopping{false};
    std::vector<std::thread> _workers;
};
