/*
 * Checks the web client against small servers on the local machine. Get starts a request and
 * returns; its callback runs later, inside Poll on the thread that calls it, and this holds for
 * answers, failures and refused addresses alike. Most tests store the result in a local variable
 * from the callback and keep polling until it is filled or a deadline passes. The rest cover
 * cancelling, what may appear in the logs, and when the web library is loaded.
 */
#include "engine/net/WebClient.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include <arpa/inet.h>
#include <chrono>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <stdexcept>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace {
using Engine::WebClient;
using Engine::WebResult;
using TestSupport::LocalHttpServer;
using TestSupport::LogCapture;
using Clock = std::chrono::steady_clock;

// A port that nothing listens on: bound, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
    // reads back which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order and has to be turned round before it can be put in
    // an address text.
    return ntohs(addr.sin_port);
}

// The condition is tested before the deadline on each turn, so it runs at least once. It may also
// do work, as when it calls Poll. The result is false if the time runs out first.
bool WaitFor(const std::function<bool()>& done, double seconds = 5) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The servers are local: keep any proxy of the environment out of the way.
class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }
};

// Polls the client like the engine loop until the answer comes or the deadline passes.
std::optional<WebResult> PollUntilAnswered(WebClient& client, std::optional<WebResult>& slot,
                                           double seconds = 5) {
    // The slot has to be the variable that the request's callback fills; it is still empty on
    // return if no answer came in time.
    WaitFor(
        [&] {
            client.Poll();
            return slot.has_value();
        },
        seconds);
    return slot;
}

TEST_F(WebClientTest, AnswerIsDeliveredOnThePollingThreadAndNotBefore) {
    // The body is far larger than one network packet and ends in multi-byte characters, so it must
    // be put together from many pieces without a byte changing.
    std::string body(200000, 'x');
    body += "末尾";
    LocalHttpServer server(200, body, "text/plain");
    WebClient client;
    std::optional<WebResult> result;
    std::thread::id calledOn;
    client.Get(server.Url("/location/ip?ak=KEY123&coor=bd09ll"), 5, [&](const WebResult& r) {
        result = r;
        calledOn = std::this_thread::get_id();
    });
    // Until the worker has the whole answer; then only Poll may deliver it.
    ASSERT_TRUE(WaitFor([&] { return client.Waiting() == 1; }));
    // The answer is complete but not delivered, and this state still counts as busy; a loop that
    // stopped polling as soon as the transfer ended would never run the callback.
    EXPECT_FALSE(result.has_value()) << "delivered without Poll";
    EXPECT_TRUE(client.Busy());

    ASSERT_TRUE(PollUntilAnswered(client, result));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, body);
    EXPECT_EQ(result->error, "");
    EXPECT_FALSE(client.Busy());
    // The path and query must reach the server unchanged, including the key that is kept out of
    // the logs.
    EXPECT_EQ(server.RequestLine(), "GET /location/ip?ak=KEY123&coor=bd09ll HTTP/1.1");
}

TEST_F(WebClientTest, ServerErrorIsAFailureThatStillCarriesThePage) {
    LocalHttpServer server(500, "boom", "text/plain");
    WebClient client;
    std::optional<WebResult> result;
    client.Get(server.Url("/"), 5, [&](const WebResult& r) { result = r; });
    ASSERT_TRUE(PollUntilAnswered(client, result));
    // An answer with an error status did arrive, so status and body are filled in, but ok is false
    // and the error text is made from the status.
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 500);
    EXPECT_EQ(result->error, "HTTP 500");
    EXPECT_EQ(result->body, "boom");
}

TEST_F(WebClientTest, ServerThatNeverAnswersTimesOut) {
    LocalHttpServer server(0, "", "text/plain");
    WebClient client;
    std::optional<WebResult> result;
    auto start = Clock::now();
    client.Get(server.Url("/slow"), 0.3, [&](const WebResult& r) { result = r; });
    ASSERT_TRUE(PollUntilAnswered(client, result));
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(result->ok);
    // Status 0 means that no HTTP answer came at all, unlike the 500 above.
    EXPECT_EQ(result->status, 0);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message and leaves the rest open.
    EXPECT_EQ(result->error.rfind("timed out", 0), 0u) << result->error;
    // The answer came by itself (PollUntilAnswered gives up after 5 s; without the time-out the
    // request would wait for the server for ever), and not before the time-out.
    EXPECT_GE(elapsed, 0.28);
    // The connection was accepted, so the time ran out while waiting for the answer and not while
    // connecting.
    EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(WebClientTest, RefusedConnectionIsAFailure) {
    WebClient client;
    std::optional<WebResult> result;
    // The port was just given back, so nothing accepts there and the loopback interface refuses at
    // once, long before the 5 s are over.
    client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 5,
               [&](const WebResult& r) { result = r; });
    ASSERT_TRUE(PollUntilAnswered(client, result));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 0);
    EXPECT_EQ(result->error.rfind("connection failed", 0), 0u) << result->error;
}

TEST_F(WebClientTest, OnlyHttpAddressesAreFetchedAndRefusalsComeThroughPoll) {
    LocalHttpServer server(200, "never", "text/plain");
    // Takes the port after the last colon of the server's address. Several refused addresses point
    // at this running server, so an attempt to fetch one would show in Accepted.
    std::string hostPort = "127.0.0.1:" + server.Url("").substr(server.Url("").rfind(':') + 1);
    const std::string refused[] = {"ftp://" + hostPort + "/",
                                   "file:///etc/passwd",
                                   "gopher://" + hostPort,
                                   "dict://" + hostPort + "/",
                                   "not an address",
                                   "",
                                   "http://",
                                   "//" + hostPort + "/"};
    WebClient client;
    std::vector<WebResult> results;
    for (const std::string& url : refused)
        client.Get(url, 5, [&](const WebResult& r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "refusals are delivered by Poll, like answers";
    EXPECT_TRUE(client.Busy());
    // Poll returns the number of callbacks it ran, here one for each of the eight addresses.
    EXPECT_EQ(client.Poll(), static_cast<int>(std::size(refused)));
    ASSERT_EQ(results.size(), std::size(refused));
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_FALSE(results[i].ok) << refused[i];
        EXPECT_EQ(results[i].error, "not an http(s) address") << refused[i];
    }
    // Nothing is in flight, so nothing can reach the server later either.
    EXPECT_FALSE(client.Busy());
    EXPECT_EQ(client.Waiting(), 0);
    EXPECT_EQ(server.Accepted(), 0);
}

TEST_F(WebClientTest, ACallbackThatThrowsDoesNotStopTheAnswersAfterIt) {
    WebClient client;
    int after = 0;
    // Refused addresses give answers without any network, so one Poll finds all three waiting. One
    // callback throws a standard exception and the next a plain int, so Poll has to catch both
    // kinds and still count them as delivered.
    client.Get("ftp://x/", 5, [](const WebResult&) { throw std::runtime_error("a caller's fault"); });
    client.Get("ftp://y/", 5, [](const WebResult&) { throw 17; });
    client.Get("ftp://z/", 5, [&](const WebResult&) { ++after; });
    EXPECT_EQ(client.Poll(), 3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(client.Busy()) << "a thrown answer is still answered";
}

TEST_F(WebClientTest, AHangingRequestDoesNotHoldUpTheOthers) {
    LocalHttpServer silent(0, "", "text/plain");
    LocalHttpServer fast(200, "quick", "text/plain");
    WebClient client;
    std::optional<WebResult> slow;
    std::vector<WebResult> quick;
    // The time-out of 30 s is longer than the 5 s that WaitFor allows, so this request cannot end
    // during the test. The variables filled by the callbacks are destroyed before the client,
    // which must therefore drop the pending callback and not call it.
    client.Get(silent.Url("/"), 30, [&](const WebResult& r) { slow = r; });
    // Waiting for the connection makes sure that the hanging request really is in flight before
    // the others start.
    ASSERT_TRUE(WaitFor([&] { return silent.Accepted() == 1; }));
    client.Get(fast.Url("/first"), 5, [&](const WebResult& r) {
        quick.push_back(r);
        // A new request is added while Poll is still delivering an answer, so Poll must allow its
        // own list of requests to change during a callback.
        client.Get(fast.Url("/again"), 5,
                   [&](const WebResult& again) { quick.push_back(again); }); // from a callback
    });
    ASSERT_TRUE(WaitFor([&] {
        client.Poll();
        return quick.size() == 2;
    }));
    for (const WebResult& r : quick) EXPECT_EQ(r.body, "quick");
    EXPECT_EQ(fast.RequestLine(), "GET /again HTTP/1.1");
    EXPECT_FALSE(slow.has_value());
    EXPECT_TRUE(client.Busy()) << "the hanging request is still in flight";
}

TEST_F(WebClientTest, DestroyingTheClientCancelsWhatIsInFlight) {
    LocalHttpServer server(0, "", "text/plain");
    bool called = false;
    auto client = std::make_unique<WebClient>();
    client->Get(server.Url("/"), 60, [&](const WebResult&) { called = true; });
    // Once the server has accepted, the request is under way, and destroying the client has to
    // break it off, not just drop something not yet begun.
    ASSERT_TRUE(WaitFor([&] { return server.Accepted() == 1; }));
    auto start = Clock::now();
    client.reset();
    // Far below the request's 60 s: it was cancelled, not waited for, even on a loaded machine.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 10.0);
    EXPECT_FALSE(called);
}

TEST_F(WebClientTest, LogsNameTheHostButNeverTheQuery) {
    std::ostringstream log;
    // The logger is global, so the old one is kept and put back before the text is read; the level
    // is lowered to trace so that even the most detailed messages are captured.
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
    spdlog::set_level(spdlog::level::trace);
    {
        // The inner block ends the client and server while the capture is still in place, so what
        // they log on the way out is checked too.
        LocalHttpServer server(500, "", "text/plain");
        WebClient client;
        std::optional<WebResult> first, second;
        client.Get(server.Url("/location/ip?ak=SECRETKEY42&coor=bd09ll"), 5,
                   [&](const WebResult& r) { first = r; });
        // A refused address takes another path through the client than a fetched one, and its
        // query must stay out of the log there as well.
        client.Get("ftp://127.0.0.1/x?ak=SECRETKEY42", 5, [&](const WebResult& r) { second = r; });
        ASSERT_TRUE(PollUntilAnswered(client, first));
        // The refusal was ready before the server's answer, so the polling for the first result
        // has delivered it already.
        ASSERT_TRUE(second);
    }
    spdlog::set_default_logger(previous);
    spdlog::set_level(spdlog::level::info);
    // Finding the host proves that the capture worked; without this, an empty log would pass the
    // two checks below.
    EXPECT_NE(log.str().find("127.0.0.1"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("SECRETKEY42"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("/location/ip"), std::string::npos) << log.str();
}

// Without the web library every request fails the way a broken network does: through Poll, with
// a clear error, and nothing is sent.
TEST_F(WebClientTest, WithoutTheWebLibraryEveryRequestFailsThroughPoll) {
    const std::string missing = "libplintor-no-such-web-library.so.4";
    LocalHttpServer server(200, "never", "text/plain");
    LogCapture log;
    std::vector<WebResult> results;
    // Two clients are made one after the other to show that a failed load is remembered beyond the
    // life of one client.
    for (int client = 0; client < 2; ++client) {
        WebClient web({missing});
        for (const std::string& url :
             {server.Url("/a"), server.Url("/b?ak=SECRETKEY42"), std::string("ftp://x/")})
            web.Get(url, 5, [&](const WebResult& r) { results.push_back(r); });
        // The results of both rounds go into one vector, so it can be empty before Poll only in
        // the first round.
        EXPECT_TRUE(results.empty() || client > 0) << "delivered without Poll";
        EXPECT_TRUE(web.Busy());
        EXPECT_EQ(web.Poll(), 3);
        EXPECT_FALSE(web.Busy());
    }
    ASSERT_EQ(results.size(), 6u);
    for (const WebResult& r : results) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        // The ftp address gets this error too and not the one about addresses, so a missing
        // library is reported before the address is judged.
        EXPECT_EQ(r.error.rfind("web requests unavailable: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(missing), std::string::npos) << r.error;
    }
    EXPECT_EQ(server.Accepted(), 0);
    const std::string text = log.Text();
    EXPECT_EQ(text.find("SECRETKEY42"), std::string::npos) << text;
    // Six requests through two clients must leave a single load message: the first is found here,
    // and the search after it must find no other.
    const auto loadFailure = text.find("could not open " + missing);
    ASSERT_NE(loadFailure, std::string::npos) << text;
    EXPECT_EQ(text.find("could not open", loadFailure + 1), std::string::npos) << "tried once: " << text;
}

bool CurlMapped() {
    // With RTLD_NOLOAD a handle comes back only if the library is already in the process, so the
    // question itself does not load it. A handle that is returned adds a reference, which dlclose
    // gives back.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// A start-up makes clients (the default one, the download manager's) but usually no request:
// the library is opened by the first request, not by making or polling a client.
TEST_F(WebClientTest, TheWebLibraryIsOpenedByTheFirstRequest) {
    // The library may stay loaded for the rest of the process, so the test can show something only
    // if no earlier test made a request.
    if (CurlMapped()) GTEST_SKIP() << "an earlier test of this process opened it";
    LocalHttpServer server(200, "here", "text/plain");
    WebClient client;
    EXPECT_EQ(client.Poll(), 0);
    EXPECT_FALSE(client.Busy());
    EXPECT_FALSE(CurlMapped());
    std::optional<WebResult> result;
    client.Get(server.Url("/"), 5, [&](const WebResult& r) { result = r; });
    // Checked before any Poll: the library is opened inside Get itself, on the calling thread's
    // time.
    EXPECT_TRUE(CurlMapped());
    ASSERT_TRUE(PollUntilAnswered(client, result));
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->body, "here");
}

} // namespace
