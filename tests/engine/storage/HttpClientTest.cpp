/*
 * Runs HttpClient against servers on the loopback address. The client does its transfers on
 * another thread and hands each result to a MainThreadQueue; the callbacks run only when the test
 * drains that queue, and they record what arrived in an Outcome. Most tests therefore start a
 * request, call PumpUntilDone and then inspect the Outcome. The rest hold back the drain, or
 * destroy the client in the middle of a transfer, to check what must not happen.
 */
#include "engine/storage/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "tests/engine/storage/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// A local server with the few answers the client has to cope with.
class LocalServer {
public:
    LocalServer() {
        _server.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            ++helloHits;
            res.set_content("hello " + req.get_header_value("X-Player"), "text/plain");
        });
        _server.Post("/register", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("api-key") +
                                "|" + req.get_param_value("deviceToken") + "|" +
                                req.get_param_value("userIdentifier"),
                            "text/plain");
        });
        // Holds the answer for up to 30 s (3000 steps of 10 ms), far beyond the timeouts tested
        // here, but gives up within a step once the server is stopping.
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 3000 && !_stopping; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such document", "text/plain");
        });
        _server.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        // Binding before the thread starts means the system has already picked a free port when
        // Url() needs it; the constructor then waits until the server is running.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // Set before stop() so that a handler still inside /slow leaves its loop; otherwise the
        // join could wait for the rest of its 30 s.
        _stopping = true;
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Atomic because handlers raise it on the server's threads while the test reads it on its own.
    std::atomic<int> helloHits{0};

private:
    httplib::Server _server;
    std::atomic<bool> _stopping{false};
    int _port = 0;
    std::thread _thread;
};

struct Outcome {
    std::optional<std::string> body;
    std::optional<std::string> failure;
    std::thread::id thread;
    bool Done() const { return body || failure; }
};

// Drains the queue as the frame loop would, until the request has answered.
void PumpUntilDone(MainThreadQueue& queue, const Outcome& outcome) {
    // Bounds the wait so that a lost answer fails the test instead of hanging it. Nothing is
    // reported on expiry, so callers must check the outcome themselves.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!outcome.Done() && std::chrono::steady_clock::now() < deadline) {
        queue.Drain();
        std::this_thread::sleep_for(1ms);
    }
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpClient::SuccessCallback OnSuccess() {
        // Captures the fixture and writes without a lock, which works because the callback runs
        // inside Drain() on the test's own thread. The recorded thread id lets a test confirm
        // that.
        return [this](const std::string& body) {
            _outcome.body = body;
            _outcome.thread = std::this_thread::get_id();
        };
    }
    HttpClient::FailureCallback OnFailed() {
        return [this](const std::string& message) {
            _outcome.failure = message;
            _outcome.thread = std::this_thread::get_id();
        };
    }

    LocalServer _server;
    MainThreadQueue _queue;
    // Declared after the server and the queue so that it is destroyed before both; it works with
    // that queue for as long as it lives.
    HttpClient _client{_queue};
    Outcome _outcome;
};

TEST_F(HttpClientTest, GetAnswersOnTheDrainingThreadOnly) {
    _client.Get(_server.Url("/hello"), {{"X-Player", "asha"}}, OnSuccess(), OnFailed());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (_queue.Empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(_outcome.Done());  // finished on the worker, not yet handed over
    PumpUntilDone(_queue, _outcome);
    EXPECT_EQ(_outcome.body, "hello asha");
    EXPECT_EQ(_outcome.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, PostSendsEncodedFormFieldsAndHeaders) {
    // The token holds characters that mean something in a form body. Sent unencoded, the & would
    // end the field at "tok" and the + would be read as a space. The handler echoes the decoded
    // values, so a match proves the encoding.
    _client.PostForm(_server.Url("/register"),
                     {{"deviceToken", "tok&en=1 +é"}, {"userIdentifier", "u1"}, {"ipAddress", "10.0.0.1"}},
                     {{"api-key", "k-123"}}, OnSuccess(), OnFailed());
    PumpUntilDone(_queue, _outcome);
    EXPECT_EQ(_outcome.body, "application/x-www-form-urlencoded|k-123|tok&en=1 +é|u1");
}

TEST_F(HttpClientTest, FailuresReachOnFailed) {
    struct Case {
        std::string url;
        HttpClient::Fields headers;
        double timeout;
        std::string messagePart;
    };
    // Each messagePart is searched for anywhere in the message; "onnect" leaves out the first
    // letter so that either case of it matches.
    const Case cases[] = {
        {_server.Url("/missing"), {}, 5.0, "HTTP error 404"},
        {_server.Url("/slow"), {}, 0.2, "Timeout"},
        {_server.Url("/redirect?to=" + _server.Url("/hello")),
         {},
         5.0,
         "Protocol \"http\" not supported"},  // a redirect may lead to https only
        {"file:///etc/hostname", {}, 5.0, "Protocol \"file\" not supported"},
        {_server.Url("/hello"), {{"X-Player", "a\r\nX-Injected: 1"}}, 5.0, "Invalid header"},
        {"http://127.0.0.1:1/closed", {}, 5.0, "onnect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each case, since a failure left from the last one would make Done() true and
        // end the pump at once.
        _outcome = {};
        _client.Get(c.url, c.headers, OnSuccess(), OnFailed(), c.timeout);
        PumpUntilDone(_queue, _outcome);
        EXPECT_FALSE(_outcome.body);
        // Stops the test here if no failure came, because the next line dereferences it.
        ASSERT_TRUE(_outcome.failure);
        EXPECT_NE(_outcome.failure->find(c.messagePart), std::string::npos) << *_outcome.failure;
    }
    EXPECT_EQ(_server.helloHits.load(), 0);  // neither the redirect nor the bad header got through
}

// A self-signed certificate is refused, whether asked for directly or reached by a redirect
// (which proves redirects to https are followed).
TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    TempFolder folder;
    const std::string key = (folder / "key.pem").string();
    const std::string cert = (folder / "cert.pem").string();
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key + " -out " +
        cert + " >/dev/null 2>&1";
    // Skipping returns from the test, so it has to happen before the server thread exists; a
    // std::thread destroyed while still joinable ends the program.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";

    httplib::SSLServer tls(cert.c_str(), key.c_str());
    std::atomic<int> hits{0};
    tls.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("secret", "text/plain");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(1ms);
    const std::string target = "https://127.0.0.1:" + std::to_string(port) + "/hello";

    for (const std::string& url : {target, _server.Url("/redirect?to=" + target)}) {
        SCOPED_TRACE(url);
        _outcome = {};
        _client.Get(url, {}, OnSuccess(), OnFailed(), 5.0);
        PumpUntilDone(_queue, _outcome);
        EXPECT_FALSE(_outcome.body);  // no ASSERT here: the server thread must still be joined
        // Uses value_or because the failure may be unset after a timeout, and the loop must still
        // carry on to the stop and join below.
        EXPECT_NE(_outcome.failure.value_or("").find("certificate"), std::string::npos)
            << _outcome.failure.value_or("(none)");
    }
    tls.stop();
    thread.join();
    // The refusal comes during the TLS handshake, before a request is sent, so the handler must
    // not have run in either case.
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(HttpClientTest, ClosingTheClientAbortsTransfersWithoutCallingBack) {
    // A separate queue, declared before the client so that it outlives it, holds nothing but what
    // this client posts.
    MainThreadQueue queue;
    auto client = std::make_unique<HttpClient>(queue);
    client->Get(_server.Url("/slow"), {}, OnSuccess(), OnFailed(), 30.0);
    std::this_thread::sleep_for(100ms);  // let the transfer start
    const auto start = std::chrono::steady_clock::now();
    // Both the handler and the request's timeout would allow about 30 s, so finishing within 2 s
    // shows the transfer was cut off, not waited for.
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(queue.Drain(), 0);
    EXPECT_FALSE(_outcome.Done());
}

}  // namespace
