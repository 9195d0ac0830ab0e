/*
 * Answers HTTP requests on the loopback address from one background thread. The constructor binds
 * and listens before it starts the thread, so a client can connect as soon as the constructor
 * returns. Serve takes one connection at a time: it reads up to the end of the headers, records
 * the request line under the mutex, then replies and closes, or keeps the socket. The destructor
 * raises the stop flag and joins the thread before it closes the descriptors that thread uses.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer(int status, std::string body, std::string contentType)
    : m_Status(status), m_Body(std::move(body)), m_ContentType(std::move(contentType)) {
    m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one, and getsockname reads back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_Listen, 8) != 0 ||
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_Listen);
        throw std::runtime_error("test server cannot listen");
    }
    m_Port = ntohs(addr.sin_port);
    m_Thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    m_Stop = true;
    m_Thread.join();
    for (int fd : m_Held) ::close(fd);
    ::close(m_Listen);
}

std::string LocalHttpServer::Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + pathAndQuery;
}

std::string LocalHttpServer::RequestLine() const {
    std::lock_guard lock(m_Mutex);
    return m_RequestLine;
}

void LocalHttpServer::Serve() {
    while (!m_Stop) {
        pollfd p{m_Listen, POLLIN, 0};
        // The 20 ms limit lets an idle server notice m_Stop soon, which bounds the wait in the
        // destructor's join.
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
        if (m_Status == 0) {
            // No lock is needed: the destructor reads m_Held only after it has joined this thread.
            m_Held.push_back(fd);
            continue;
        }
        std::string response = "HTTP/1.1 " + std::to_string(m_Status) + " " + Reason(m_Status) +
                               "\r\nContent-Type: " + m_ContentType +
                               "\r\nContent-Length: " + std::to_string(m_Body.size()) +
                               "\r\nConnection: close\r\n\r\n" + m_Body;
        // One send may take only part of the response, and `sent` marks where the next resumes.
        // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE that
        // would end the test process.
        for (std::size_t sent = 0; sent < response.size();) {
            ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(fd);
        // Raised after the close, so a client may hold the full reply shortly before Answered()
        // counts it.
        ++m_Answered;
    }
}

} // namespace TestSupport
