#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct WebResult {
    bool ok = false;   // a 2xx answer arrived whole
    long status = 0;   // the HTTP status, 0 when no answer came
    std::string body;  // also filled for an HTTP error page
    std::string error; // empty when ok: "HTTP 500", "timed out after 0.3 s", "connection failed: ..."
};

// Web GETs on a worker thread, answered on the main thread.
//
// Get() returns at once; the transfer runs on the client's worker. Its result is queued and handed to
// the callback by Poll(), which the engine loop calls once per frame on the main thread, so callbacks
// never race game code. Only http:// and https:// addresses are fetched; anything else fails at once,
// with its result delivered by Poll() like any other. Logs name the host only: addresses may carry
// access keys. Destroying the client cancels what is in flight and drops queued answers.
//
// The system's web library is opened by the first Get, not when the program starts. Where it
// cannot be opened, every request fails ("web requests unavailable: ..."), delivered by Poll.
class WebClient {
public:
    using Callback = std::function<void(const WebResult&)>;

    WebClient();
    // Opens the web library by the first of these file names that loads, in place of the
    // system's usual names (the browser build has no such library and ignores them).
    explicit WebClient(std::vector<std::string> libraryNames);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // timeoutSeconds covers the whole transfer; 0 or less (or NaN) means none, and anything above a
    // day counts as a day. An answer longer than maxBodyBytes fails ("answer larger than N bytes")
    // as soon as its length is known or its bytes pass the cap.
    void Get(const std::string& url, double timeoutSeconds, Callback done,
             std::size_t maxBodyBytes = MaxBodyBytes);
    int Poll();          // runs the callbacks of finished requests; returns how many ran
    bool Busy() const;   // requests in flight or answers not yet delivered
    int Waiting() const; // finished requests whose callbacks wait for the next Poll

    static WebClient& Default();

    static constexpr std::size_t MaxBodyBytes = 16 * 1024 * 1024;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
