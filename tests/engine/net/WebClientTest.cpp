#include "engine/net/WebClient.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace {
using Engine::WebClient;
using Engine::WebResult;
using Clock = std::chrono::steady_clock;

// A one-purpose HTTP server on 127.0.0.1 and an ephemeral port, run by a thread of the test.
class TestServer {
public:
    enum class Mode { Ok, ServerError, Silent };

    TestServer(Mode mode, std::string body) : m_Mode(mode), m_Body(std::move(body)) {
        m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_Listen, 8) != 0 ||
            ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("test server cannot listen");
        m_Port = ntohs(addr.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~TestServer() {
        m_Stop = true;
        m_Thread.join();
        for (int fd : m_Held) ::close(fd);
        ::close(m_Listen);
    }

    std::string Url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + pathAndQuery;
    }
    int Accepted() const { return m_Accepted; }
    int Answered() const { return m_Answered; }
    std::string RequestLine() const {
        std::lock_guard lock(m_Mutex);
        return m_RequestLine;
    }

private:
    void Serve() {
        while (!m_Stop) {
            pollfd p{m_Listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++m_Accepted;
            std::string request;
            while (!m_Stop && request.find("\r\n\r\n") == std::string::npos) {
                pollfd c{fd, POLLIN, 0};
                if (::poll(&c, 1, 20) <= 0) continue;
                char buf[4096];
                ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            {
                std::lock_guard lock(m_Mutex);
                m_RequestLine = request.substr(0, request.find("\r\n"));
            }
            if (m_Mode == Mode::Silent) {
                m_Held.push_back(fd); // accepted, never answered
                continue;
            }
            std::string status = m_Mode == Mode::Ok ? "200 OK" : "500 Internal Server Error";
            std::string response = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                   std::to_string(m_Body.size()) + "\r\nConnection: close\r\n\r\n" + m_Body;
            for (std::size_t sent = 0; sent < response.size();) {
                ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(fd);
            ++m_Answered;
        }
    }

    Mode m_Mode;
    std::string m_Body;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Accepted{0}, m_Answered{0};
    mutable std::mutex m_Mutex;
    std::string m_RequestLine;
    std::vector<int> m_Held;
    std::thread m_Thread;
};

// A port that nothing listens on: bound, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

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
    WaitFor(
        [&] {
            client.Poll();
            return slot.has_value();
        },
        seconds);
    return slot;
}

TEST_F(WebClientTest, AnswerIsDeliveredOnThePollingThreadAndNotBefore) {
    std::string body(200000, 'x');
    body += "末尾";
    TestServer server(TestServer::Mode::Ok, body);
    WebClient client;
    std::optional<WebResult> result;
    std::thread::id calledOn;
    client.Get(server.Url("/location/ip?ak=KEY123&coor=bd09ll"), 5, [&](const WebResult& r) {
        result = r;
        calledOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(WaitFor([&] { return server.Answered() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the worker has had its answer
    EXPECT_FALSE(result.has_value()) << "delivered without Poll";
    EXPECT_TRUE(client.Busy());

    ASSERT_TRUE(PollUntilAnswered(client, result));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, body);
    EXPECT_EQ(result->error, "");
    EXPECT_FALSE(client.Busy());
    EXPECT_EQ(server.RequestLine(), "GET /location/ip?ak=KEY123&coor=bd09ll HTTP/1.1");
}

TEST_F(WebClientTest, ServerErrorIsAFailureThatStillCarriesThePage) {
    TestServer server(TestServer::Mode::ServerError, "boom");
    WebClient client;
    std::optional<WebResult> result;
    client.Get(server.Url("/"), 5, [&](const WebResult& r) { result = r; });
    ASSERT_TRUE(PollUntilAnswered(client, result));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 500);
    EXPECT_EQ(result->error, "HTTP 500");
    EXPECT_EQ(result->body, "boom");
}

TEST_F(WebClientTest, ServerThatNeverAnswersTimesOut) {
    TestServer server(TestServer::Mode::Silent, "");
    WebClient client;
    std::optional<WebResult> result;
    auto start = Clock::now();
    client.Get(server.Url("/slow"), 0.3, [&](const WebResult& r) { result = r; });
    ASSERT_TRUE(PollUntilAnswered(client, result));
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 0);
    EXPECT_EQ(result->error.rfind("timed out", 0), 0u) << result->error;
    EXPECT_GE(elapsed, 0.28);
    EXPECT_LT(elapsed, 3.0);
    EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(WebClientTest, RefusedConnectionIsAFailure) {
    WebClient client;
    std::optional<WebResult> result;
    client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 5,
               [&](const WebResult& r) { result = r; });
    ASSERT_TRUE(PollUntilAnswered(client, result));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 0);
    EXPECT_EQ(result->error.rfind("connection failed", 0), 0u) << result->error;
}

TEST_F(WebClientTest, OnlyHttpAddressesAreFetchedAndRefusalsComeThroughPoll) {
    TestServer server(TestServer::Mode::Ok, "never");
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
    EXPECT_EQ(client.Poll(), static_cast<int>(std::size(refused)));
    ASSERT_EQ(results.size(), std::size(refused));
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_FALSE(results[i].ok) << refused[i];
        EXPECT_EQ(results[i].error, "not an http(s) address") << refused[i];
    }
    EXPECT_FALSE(client.Busy());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Accepted(), 0);
}

TEST_F(WebClientTest, AHangingRequestDoesNotHoldUpTheOthers) {
    TestServer silent(TestServer::Mode::Silent, "");
    TestServer fast(TestServer::Mode::Ok, "quick");
    WebClient client;
    std::optional<WebResult> slow;
    std::vector<WebResult> quick;
    client.Get(silent.Url("/"), 30, [&](const WebResult& r) { slow = r; });
    ASSERT_TRUE(WaitFor([&] { return silent.Accepted() == 1; }));
    client.Get(fast.Url("/first"), 5, [&](const WebResult& r) {
        quick.push_back(r);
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
    TestServer server(TestServer::Mode::Silent, "");
    bool called = false;
    auto client = std::make_unique<WebClient>();
    client->Get(server.Url("/"), 60, [&](const WebResult&) { called = true; });
    ASSERT_TRUE(WaitFor([&] { return server.Accepted() == 1; }));
    auto start = Clock::now();
    client.reset();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
    EXPECT_FALSE(called);
}

TEST_F(WebClientTest, LogsNameTheHostButNeverTheQuery) {
    std::ostringstream log;
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
    spdlog::set_level(spdlog::level::trace);
    {
        TestServer server(TestServer::Mode::ServerError, "");
        WebClient client;
        std::optional<WebResult> first, second;
        client.Get(server.Url("/location/ip?ak=SECRETKEY42&coor=bd09ll"), 5,
                   [&](const WebResult& r) { first = r; });
        client.Get("ftp://127.0.0.1/x?ak=SECRETKEY42", 5, [&](const WebResult& r) { second = r; });
        ASSERT_TRUE(PollUntilAnswered(client, first));
        ASSERT_TRUE(second);
    }
    spdlog::set_default_logger(previous);
    spdlog::set_level(spdlog::level::info);
    EXPECT_NE(log.str().find("127.0.0.1"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("SECRETKEY42"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("/location/ip"), std::string::npos) << log.str();
}

} // namespace
