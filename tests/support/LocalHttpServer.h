#pragma once
// A one-purpose HTTP server on 127.0.0.1 and an ephemeral port, run by a thread of the test:
// it answers every request with one status and body, or holds the connection unanswered.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class LocalHttpServer {
public:
    // status 0: accept every connection and never answer.
    LocalHttpServer(int status, std::string body, std::string contentType = "application/json");
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& pathAndQuery) const;
    int Accepted() const { return m_Accepted; }
    int Answered() const { return m_Answered; }
    // The first line of the last request.
    std::string RequestLine() const;

private:
    void Serve();

    int m_Status;
    std::string m_Body;
    std::string m_ContentType;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Accepted{0}, m_Answered{0};
    mutable std::mutex m_Mutex;
    std::string m_RequestLine;
    std::vector<int> m_Held;
    std::thread m_Thread;
};

} // namespace TestSupport
