// The browser build's web client: the page's own fetch, through emscripten's fetch API. The browser
// runs the transfer; its answer arrives on the main thread between frames and waits for Poll, so the
// callbacks run where the native client runs them.
#include "engine/net/WebClient.h"
#include "engine/net/WebCallback.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {

struct UrlParts {
    bool valid = false;
    std::string host;
};

// Only http(s) addresses with a host pass; the host is kept for the logs.
UrlParts ParseUrl(const std::string& url) {
    UrlParts parts;
    auto colon = url.find("://");
    if (colon == std::string::npos) return parts;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string rest = url.substr(colon + 3);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.empty()) return parts;
    std::string host = authority.front() == '[' ? authority.substr(0, authority.find(']') + 1)
                                                : authority.substr(0, authority.find(':'));
    parts.valid = (scheme == "http" || scheme == "https") && !host.empty() &&
                  std::none_of(host.begin(), host.end(), [](unsigned char c) { return std::isspace(c); });
    parts.host = host;
    return parts;
}

} // namespace

struct WebClient::Impl {
    struct Transfer {
        Impl* owner = nullptr;
        std::string host;
        double timeout = 0;
        double started = 0; // ms, the page's clock
        std::size_t maxBody = WebClient::MaxBodyBytes;
        bool tooLarge = false; // the announced length or the bytes so far passed maxBody
        Callback done;
        emscripten_fetch_t* fetch = nullptr;
    };

    std::deque<std::pair<Callback, WebResult>> finished; // waiting for Poll
    std::vector<std::unique_ptr<Transfer>> running;
    int outstanding = 0; // from Get until the callback has run

    static WebResult Describe(const emscripten_fetch_t& fetch, const Transfer& t) {
        WebResult result;
        result.status = fetch.status;
        if (t.tooLarge || fetch.numBytes > t.maxBody) {
            result.status = 0;
            result.error = fmt::format("answer larger than {} bytes", t.maxBody);
            return result;
        }
        if (fetch.data && fetch.numBytes > 0) result.body.assign(fetch.data, fetch.numBytes);
        result.ok = fetch.status >= 200 && fetch.status < 300;
        if (result.ok) return result;
        bool late = t.timeout > 0 && emscripten_get_now() - t.started >= t.timeout * 1000 * 0.99;
        result.error = fetch.status != 0 ? fmt::format("HTTP {}", fetch.status)
                       : late            ? fmt::format("timed out after {} s", t.timeout)
                                         : std::string("connection failed: no answer");
        return result;
    }

    // The browser goes on receiving; what passes the cap is refused once it has arrived.
    static void Progress(emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (fetch->totalBytes > t->maxBody || fetch->dataOffset + fetch->numBytes > t->maxBody)
            t->tooLarge = true;
    }

    // onsuccess and onerror both land here, on the main thread.
    static void Finished(emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        WebResult result = Describe(*fetch, *t);
        if (!result.ok) spdlog::warn("web GET to {} failed: {}", t->host, result.error);
        Impl& impl = *t->owner;
        impl.finished.emplace_back(std::move(t->done), std::move(result));
        emscripten_fetch_close(fetch);
        std::erase_if(impl.running, [t](const auto& r) { return r.get() == t; });
    }
};

WebClient::WebClient() : m_Impl(std::make_unique<Impl>()) {
    spdlog::default_logger(); // the logger must outlive a client that is a static
}

WebClient::WebClient(std::vector<std::string>) : WebClient() {} // the browser fetches; no library

WebClient::~WebClient() {
    // Closing a transfer that has not finished cancels it, and its callbacks never run.
    for (auto& t : m_Impl->running)
        if (t->fetch) emscripten_fetch_close(t->fetch);
}

WebClient& WebClient::Default() {
    static WebClient client;
    return client;
}

void WebClient::Get(const std::string& url, double timeoutSeconds, Callback done, std::size_t maxBodyBytes) {
    UrlParts parts = ParseUrl(url);
    ++m_Impl->outstanding;
    if (!parts.valid) {
        spdlog::warn("web GET refused: not an http(s) address");
        WebResult result;
        result.error = "not an http(s) address";
        m_Impl->finished.emplace_back(std::move(done), std::move(result));
        return;
    }
    auto& t = m_Impl->running.emplace_back(std::make_unique<Impl::Transfer>());
    t->owner = m_Impl.get();
    t->host = std::move(parts.host);
    // 0 or less, or NaN, is none; more than a day counts as a day.
    t->timeout = timeoutSeconds > 0 ? std::min(timeoutSeconds, 86400.0) : 0;
    t->maxBody = maxBodyBytes;
    t->started = emscripten_get_now();
    t->done = std::move(done);
    Impl::Transfer* transfer = t.get(); // Finished may drop `t` before emscripten_fetch returns
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    if (transfer->timeout > 0)
        attr.timeoutMSecs = std::max(1UL, static_cast<unsigned long>(transfer->timeout * 1000));
    attr.userData = transfer;
    attr.onsuccess = &Impl::Finished;
    attr.onerror = &Impl::Finished;
    attr.onprogress = &Impl::Progress;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    for (auto& r : m_Impl->running)
        if (r.get() == transfer) r->fetch = fetch; // still running
}

int WebClient::Poll() {
    std::deque<std::pair<Callback, WebResult>> ready;
    ready.swap(m_Impl->finished);
    int ran = 0;
    for (auto& [done, result] : ready) {
        RunWebCallback(done, result);
        ++ran;
        --m_Impl->outstanding;
    }
    return ran;
}

bool WebClient::Busy() const {
    return m_Impl->outstanding > 0;
}

} // namespace Engine
