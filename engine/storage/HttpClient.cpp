/*
 * Get and PostForm build a request and hand it to Send, which queues a job for the worker threads.
 * A worker runs the job through Perform, a blocking libcurl transfer, and posts the result to the
 * main-thread queue, where the callback runs. The mutex guards the job queue, while the atomic
 * stop flag doubles as the abort signal of running transfers. Destruction sets that flag, drops
 * waiting jobs and joins the workers.
 */
#include "engine/storage/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Called from Perform as well as the constructor, since Perform is static and can run without any
// client.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this for each piece of the body as it arrives. Returning any count other than the
// one it passed would end the transfer with an error.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A non-zero return makes libcurl give up the transfer, which is how a stopping client interrupts
// its workers. Without a flag the transfer runs until it ends or times out.
int CheckAbort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(flag);
    return abort && abort->load() ? 1 : 0;
}

// A header is sent as one line; a name or value with a line break could add lines of its own.
bool HeaderIsSafe(const std::string& name, const std::string& value) {
    // A zero byte is refused too, because the line is handed over as a C string and would be cut
    // off there.
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    if (name.empty() || name.find(':') != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(), bad) && std::none_of(value.begin(), value.end(), bad);
}

// Names and values are escaped separately, so only the separators added here stay bare: the pair
// "a b", "1&2" becomes a%20b=1%262. Even an empty pair adds "=", so the test for a preceding pair
// holds.
std::string EncodeForm(CURL* curl, const HttpRequest::Fields& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        if (!encoded.empty()) encoded += '&';
        std::unique_ptr<char, decltype(&curl_free)> n(
            curl_easy_escape(curl, name.data(), static_cast<int>(name.size())), curl_free);
        std::unique_ptr<char, decltype(&curl_free)> v(
            curl_easy_escape(curl, value.data(), static_cast<int>(value.size())), curl_free);
        if (n) encoded += n.get();
        encoded += '=';
        if (v) encoded += v.get();
    }
    return encoded;
}

}  // namespace

// The transfer error wins; otherwise a status of 404 gives "HTTP error 404".
std::string HttpResult::FailureMessage() const {
    if (!error.empty()) return error;
    return "HTTP error " + std::to_string(status);
}

HttpResult HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* abort) {
    GlobalInit();
    HttpResult result;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = "HTTP client could not start";
        return result;
    }
    CURL* c = curl.get();

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    for (const auto& [name, value] : request.headers) {
        if (!HeaderIsSafe(name, value)) {
            result.error = "Invalid header in request";
            return result;
        }
        curl_slist* grown = curl_slist_append(headers.get(), (name + ": " + value).c_str());
        if (!grown) {
            result.error = "Out of memory for request headers";
            return result;
        }
        (void)headers.release();
        headers.reset(grown);
    }

    // At least 1 ms, because libcurl takes 0 to mean no limit. The default of 30 seconds gives
    // 30000 ms in all and, further down, min(30000, 10000) = 10000 ms to connect; a 5-second
    // request gets 5000 for both.
    const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(c, CURLOPT_USERAGENT, "rummy");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &result.body);
    // Progress calls are off by default, and without them CheckAbort would never run.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    if (request.method == HttpRequest::Method::PostForm) {
        const std::string form = EncodeForm(c, request.formFields);
        // The size has to be set before the copy, since libcurl copies that many bytes. The copy
        // lets form go out of scope before the transfer starts.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
        curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, form.c_str());
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(c);
    // Only a failed transfer lands here; a 404 or 500 counts as a completed one and is judged by
    // its status later. A partly received body is dropped, and status stays 0 because it is read
    // only after success.
    if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
        if (errorText[0]) result.error += std::string(": ") + errorText;
        result.body.clear();
        return result;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

HttpClient::HttpClient(MainThreadQueue& queue, int workers) : _queue(queue) {
    GlobalInit();  // before any thread: curl's global set-up is not thread-safe everywhere
    for (int i = 0; i < std::max(1, workers); ++i) _workers.emplace_back([this] { WorkerLoop(); });
}

HttpClient::~HttpClient() {
    {
        // The flag changes under the lock so that a worker cannot test it, miss the wake-up and
        // then sleep for good, which would leave join waiting.
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (auto& worker : _workers) worker.join();
}

// Built on the first call, so no worker threads start before something asks for this client.
HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

void HttpClient::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Stopping comes before any job still queued.
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Run with the lock released, so other workers can take jobs and Send can add them during
        // a slow transfer.
        job();
    }
}

void HttpClient::Send(HttpRequest request, ResultCallback onDone) {
    auto job = [this, request = std::move(request), onDone = std::move(onDone)]() mutable {
        HttpResult result = Perform(request, &_stopping);
        if (_stopping) return;  // shutting down: nobody is left to tell
        // The posted function owns its callback and result and does not refer to the client, so it
        // may run after the client is gone.
        _queue.Post([onDone = std::move(onDone), result = std::move(result)] {
            if (onDone) onDone(result);
        });
    };
    {
        std::lock_guard lock(_mutex);
        // A request that arrives during shutdown is dropped without calling onDone.
        if (_stopping) return;
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

namespace {
// Joins the two callbacks into the one Send takes. Any status from 200 to 299 passes on the body;
// everything else passes on only the message, so the body of an error page is not delivered.
// Either callback may be empty.
HttpClient::ResultCallback SplitCallbacks(HttpClient::SuccessCallback onSuccess,
                                          HttpClient::FailureCallback onFailed) {
    return [onSuccess = std::move(onSuccess), onFailed = std::move(onFailed)](const HttpResult& result) {
        if (result.Succeeded()) {
            if (onSuccess) onSuccess(result.body);
        } else if (onFailed) {
            onFailed(result.FailureMessage());
        }
    };
}
}  // namespace

void HttpClient::Get(const std::string& url, Fields headers, SuccessCallback onSuccess,
                     FailureCallback onFailed, double timeoutSeconds) {
    HttpRequest request;
    request.url = url;
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    Send(std::move(request), SplitCallbacks(std::move(onSuccess), std::move(onFailed)));
}

void HttpClient::PostForm(const std::string& url, Fields formFields, Fields headers,
                          SuccessCallback onSuccess, FailureCallback onFailed, double timeoutSeconds) {
    HttpRequest request;
    request.method = HttpRequest::Method::PostForm;
    request.url = url;
    request.formFields = std::move(formFields);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    Send(std::move(request), SplitCallbacks(std::move(onSuccess), std::move(onFailed)));
}
