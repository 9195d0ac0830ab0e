/*
 * Runs web GET requests on one worker thread per client and hands the answers back on the thread
 * that polls. Get puts a Transfer into incoming and wakes the worker; Run starts it, lets libcurl
 * drive it and moves its answer to finished; Poll takes the answers out and runs their callbacks.
 * Requests that fail before they reach the worker also go through finished, so Get itself runs no
 * callback. One mutex guards the queues and counters the threads share, while running transfers
 * belong to the worker.
 */
#include "engine/net/WebClient.h"
#include "engine/net/WebCallback.h"

#include "engine/platform/SharedLibrary.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {

// libcurl is opened when the first request is made, not linked: most runs make none, and the
// library with all it pulls in (TLS, Kerberos, LDAP, SSH, HTTP/2) would cost every start-up its
// loading. Its header gives the types, the constants and the functions' signatures.
std::vector<std::string> CurlLibraryNames() {
#if defined(_WIN32)
    return {"libcurl.dll", "libcurl-x64.dll"};
#elif defined(__APPLE__)
    return {"libcurl.4.dylib"};
#else
    return {"libcurl.so.4", "libcurl-gnutls.so.4"}; // the OpenSSL build, else the GnuTLS one
#endif
}

// Every libcurl function the client calls, as `curl_NAME`.
// clang-format off
#define PLINTOR_CURL_FUNCTIONS(X) \
    X(global_init) X(global_cleanup) \
    X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) \
    X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) \
    X(multi_poll) X(multi_wakeup) X(multi_info_read) \
    X(url) X(url_set) X(url_get) X(url_cleanup) X(free)
// clang-format on

// The opened library and its functions; usable when ok.
struct Curl {
// Each pointer takes its type from the libcurl header, so calls through it are checked like direct
// ones. The one list of names yields both these members and the lookups in the constructor.
#define PLINTOR_CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
    PLINTOR_CURL_FUNCTIONS(PLINTOR_CURL_POINTER)
#undef PLINTOR_CURL_POINTER
    SharedLibrary library;
    bool ok = false;
    std::string error; // why it is not ok

    explicit Curl(const std::vector<std::string>& names) : library(names) {
        if (!library.loaded()) { // why is logged
            error = "no web library (";
            for (const std::string& name : names) error += (&name == &names[0] ? "" : ", ") + name;
            error += ")";
            return;
        }
        bool all = true;
// Resolve stands before the && so that it runs for each name even after a failure; the other way
// round, the lookup would stop at the first missing function.
#define PLINTOR_CURL_RESOLVE(name) all = library.Resolve(name, "curl_" #name) && all;
        PLINTOR_CURL_FUNCTIONS(PLINTOR_CURL_RESOLVE)
#undef PLINTOR_CURL_RESOLVE
        if (!all) { // what is missing is logged
            error = "the web library " + library.name() + " lacks functions this client calls";
            return;
        }
        if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "the web library did not start";
            spdlog::error("{} ({})", error, library.name());
            return;
        }
        ok = true;
    }
    // This body runs before the library member is destroyed, so the function it calls is still
    // there. When ok is false, libcurl was never started and the pointer may be null.
    ~Curl() {
        if (ok) global_cleanup();
    }
    Curl(const Curl&) = delete;
    Curl& operator=(const Curl&) = delete;
};
#undef PLINTOR_CURL_FUNCTIONS

// One Curl per list of names for the whole process, opened by the first client that needs it
// (a failure too, so that it is logged once). Clients keep theirs alive past this table.
std::shared_ptr<const Curl> OpenCurl(const std::vector<std::string>& names) {
    static std::mutex mutex;
    static std::map<std::vector<std::string>, std::shared_ptr<const Curl>> opened;
    // Held while the library opens, so that two clients starting at once share one Curl instead of
    // opening two.
    std::lock_guard lock(mutex);
    auto& curl = opened[names];
    if (!curl) curl = std::make_shared<const Curl>(names);
    return curl;
}

struct UrlParts {
    bool valid = false;
    std::string host;
};

// Only http(s) addresses with a host pass; the host is kept for the logs.
UrlParts ParseUrl(const Curl& curl, const std::string& url) {
    UrlParts parts;
    CURLU* u = curl.url();
    if (!u) return parts;
    char* scheme = nullptr;
    char* host = nullptr;
    // The chain stops at the first failure and leaves the strings it did not reach null, which
    // curl_free accepts. An address without a scheme fails in url_set, since no flag lets it guess
    // one.
    if (curl.url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl.url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl.url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        std::string s(scheme);
        parts.valid = (s == "http" || s == "https") && *host != '\0';
        parts.host = host;
    }
    curl.free(scheme);
    curl.free(host);
    curl.url_cleanup(u);
    return parts;
}

// One request, from Get until its answer is delivered. libcurl keeps pointers to it and to its
// error buffer, so it must stay at one address while it runs: the unique_ptr that owns it may move
// between vectors, the object may not.
struct Transfer {
    const Curl* curl = nullptr;
    CURL* easy = nullptr;
    std::string url;
    std::string host;
    double timeout = 0;
    std::size_t maxBody = WebClient::MaxBodyBytes;
    WebClient::Callback done;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl->easy_cleanup(easy);
    }
};

// libcurl calls this with each piece of the body, after any decompression, so the cap counts
// decoded bytes. With a cap of 10 and 8 bytes held, a piece of 2 still fits and a piece of 3 is
// refused.
std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
        // Returning less than n ends the transfer with CURLE_WRITE_ERROR, a code that has other
        // causes too; the flag lets DescribeFailure tell them apart.
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

std::string DescribeFailure(CURLcode code, const Transfer& t) {
    std::string what;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return fmt::format("timed out after {} s", t.timeout);
    case CURLE_COULDNT_CONNECT:
        what = "connection failed";
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        what = "unknown host";
        break;
    case CURLE_FILESIZE_EXCEEDED:
        return fmt::format("answer larger than {} bytes", t.maxBody);
    case CURLE_WRITE_ERROR:
        if (t.tooLarge) return fmt::format("answer larger than {} bytes", t.maxBody);
        [[fallthrough]];
    default:
        what = t.curl->easy_strerror(code);
        break;
    }
    // libcurl's own detail is added only when it wrote some; the buffer starts out empty and may
    // stay so.
    return t.errorText[0] ? what + ": " + t.errorText : what;
}

} // namespace

// What the calling threads and the worker share. The mutex guards incoming, finished, outstanding,
// stopping and the start of the worker. curl and multi are set inside call_once, before the worker
// exists, and are read without it.
struct WebClient::Impl {
    std::vector<std::string> libraryNames;
    std::once_flag opening;
    std::shared_ptr<const Curl> curl; // set once by the first Get, with multi
    CURLM* multi = nullptr;           // null when curl is not usable
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;     // handed to the worker
    std::deque<std::pair<Callback, WebResult>> finished; // waiting for Poll
    int outstanding = 0;                                 // from Get until the callback has run
    bool stopping = false;
    std::thread worker;

    void Open();
    void Run();
    void Start(Transfer& t);
    void Finish(Transfer& t, CURLcode code);
    // Takes the mutex itself, so the caller must not hold it: it is not recursive. Get already
    // holds it and therefore adds to finished directly.
    void Deliver(Callback done, WebResult result) {
        std::lock_guard lock(mutex);
        finished.emplace_back(std::move(done), std::move(result));
    }
};

WebClient::WebClient() : WebClient(CurlLibraryNames()) {}

WebClient::WebClient(std::vector<std::string> libraryNames) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->libraryNames = std::move(libraryNames);
    // The logger must outlive a client that is a static: touching it now orders their destruction.
    spdlog::default_logger();
}

// Callbacks of unfinished requests and of answers not yet polled are dropped without being run.
// The order matters: set the flag, wake and join the worker, and only then free the transfer set
// it was using.
WebClient::~WebClient() {
    {
        std::lock_guard lock(m_Impl->mutex);
        m_Impl->stopping = true;
    }
    if (m_Impl->worker.joinable()) {
        m_Impl->curl->multi_wakeup(m_Impl->multi);
        m_Impl->worker.join();
    }
    if (m_Impl->multi) m_Impl->curl->multi_cleanup(m_Impl->multi);
}

// multi stays null whether the library or the transfer set failed, and that is what Get tests.
// call_once does not run this again, so such a client refuses its later requests as well.
void WebClient::Impl::Open() {
    curl = OpenCurl(libraryNames);
    if (!curl->ok) return;
    multi = curl->multi_init();
    if (!multi) spdlog::error("web requests unavailable: the web library could not make a transfer set");
}

WebClient& WebClient::Default() {
    static WebClient client;
    return client;
}

void WebClient::Get(const std::string& url, double timeoutSeconds, Callback done, std::size_t maxBodyBytes) {
    // Threads that call Get together wait here until the first has finished opening, so multi can
    // be read without the mutex afterwards.
    std::call_once(m_Impl->opening, [this] { m_Impl->Open(); });
    if (!m_Impl->multi) {
        // A usable library without a multi means that multi_init failed, hence "out of memory".
        const std::string error =
            "web requests unavailable: " + (m_Impl->curl->ok ? "out of memory" : m_Impl->curl->error);
        spdlog::warn("web GET failed: {}", error);
        WebResult result;
        result.error = error;
        std::lock_guard lock(m_Impl->mutex);
        ++m_Impl->outstanding;
        m_Impl->finished.emplace_back(std::move(done), std::move(result));
        return;
    }
    // Parsed before the lock is taken, so the worker and Poll need not wait for it.
    UrlParts parts = ParseUrl(*m_Impl->curl, url);
    std::lock_guard lock(m_Impl->mutex);
    ++m_Impl->outstanding;
    if (!parts.valid) {
        spdlog::warn("web GET refused: not an http(s) address");
        WebResult result;
        result.error = "not an http(s) address";
        m_Impl->finished.emplace_back(std::move(done), std::move(result));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->curl = m_Impl->curl.get();
    t->url = url;
    t->host = std::move(parts.host);
    t->timeout = timeoutSeconds;
    t->maxBody = maxBodyBytes;
    t->done = std::move(done);
    m_Impl->incoming.push_back(std::move(t));
    // The first accepted request starts the worker, under the lock so that only one starts. Later
    // ones wake it; a wake-up sent while it is not polling makes its next multi_poll return at
    // once, so none is lost.
    if (!m_Impl->worker.joinable())
        m_Impl->worker = std::thread([impl = m_Impl.get()] { impl->Run(); });
    else
        m_Impl->curl->multi_wakeup(m_Impl->multi);
}

int WebClient::Poll() {
    std::deque<std::pair<Callback, WebResult>> ready;
    {
        std::lock_guard lock(m_Impl->mutex);
        // Takes all the answers in one go; those that arrive while the callbacks run wait for the
        // next call.
        ready.swap(m_Impl->finished);
    }
    int ran = 0;
    for (auto& [done, result] : ready) {
        // Runs without the mutex, so that a callback may itself call Get, Waiting or Busy on this
        // client.
        RunWebCallback(done, result);
        ++ran;
        std::lock_guard lock(m_Impl->mutex);
        // Lowered only after the callback, so Busy stays true while it runs. A Get made inside it
        // has been counted by then, and Busy does not drop in between.
        --m_Impl->outstanding;
    }
    return ran;
}

int WebClient::Waiting() const {
    std::lock_guard lock(m_Impl->mutex);
    return static_cast<int>(m_Impl->finished.size());
}

bool WebClient::Busy() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->outstanding > 0;
}

// Runs on the worker. A transfer that gets no easy handle is answered at once, and its null easy
// tells Run not to keep it.
void WebClient::Impl::Start(Transfer& t) {
    t.easy = curl->easy_init();
    if (!t.easy) {
        WebResult result;
        result.error = "out of memory";
        Deliver(std::move(t.done), std::move(result));
        return;
    }
    CURL* e = t.easy;
    curl->easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // ParseUrl looked at the first address only; these two limits hold for the redirects followed
    // as well.
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process from
    // this thread.
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl->easy_setopt(e, CURLOPT_USERAGENT, "Plintor/" PLINTOR_VERSION);
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, CollectBody);
    curl->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // Run finds its way back from a finished easy handle to the Transfer through this pointer.
    curl->easy_setopt(e, CURLOPT_PRIVATE, &t);
    // Zero, a negative number or NaN sets no limit on the whole transfer.
    if (t.timeout > 0) { // false for NaN too
        constexpr double kDayMs = 24.0 * 3600 * 1000;
        // libcurl reads 0 as no limit, so 0.0004 s, which is 0.4 ms and would be cut to 0, is
        // raised to 1 ms. The cap of one day, 86,400,000 ms, fits a 32-bit long and also takes in
        // infinity.
        long ms = std::max(1L, static_cast<long>(std::min(t.timeout * 1000.0, kDayMs)));
        curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    }
    // A length announced beyond the cap ends the transfer before a byte of the body is read.
    curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
    curl->multi_add_handle(multi, e);
}

// To libcurl a complete exchange is a success whatever its status, so a 404 arrives with CURLE_OK
// and becomes an error here. The body received so far is passed on in both cases.
void WebClient::Impl::Finish(Transfer& t, CURLcode code) {
    WebResult result;
    curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        result.error = DescribeFailure(code, t);
    } else if (result.status < 200 || result.status >= 300) {
        result.error = fmt::format("HTTP {}", result.status);
    } else {
        result.ok = true;
    }
    if (result.ok)
        spdlog::debug("web GET from {}: {} bytes", t.host, t.body.size());
    else
        spdlog::warn("web GET from {} failed: {}", t.host, result.error);
    // Moved only now, because the log line above reads its size.
    result.body = std::move(t.body);
    Deliver(std::move(t.done), std::move(result));
}

// The worker's loop: take the new requests, advance the transfers, deliver those that are done,
// then sleep until there is more to do. active owns the running transfers and is touched by this
// thread alone.
void WebClient::Impl::Run() {
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            fresh.swap(incoming);
        }
        // Starting happens outside the lock, since Start may call Deliver, which takes it.
        for (auto& t : fresh) {
            Start(*t);
            if (t->easy) active.push_back(std::move(t));
        }

        int running = 0;
        // Does not wait: it moves each transfer on as far as it can go now and leaves the waiting
        // to multi_poll.
        curl->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Copied out first, because msg is no longer valid once its handle has been removed
            // from the set.
            CURLcode code = msg->data.result;
            curl->multi_remove_handle(multi, msg->easy_handle);
            Finish(*t, code);
            // Destroys the Transfer and its easy handle, so it comes last: the handle must have
            // left the set, and Finish must be done reading.
            std::erase_if(active, [t](const auto& owned) { return owned.get() == t; });
        }
        curl->multi_poll(multi, nullptr, 0, 1000, nullptr); // woken early by Get and by the destructor
    }
    // The handles must leave the set before active goes out of scope and its transfers free them.
    for (auto& t : active) curl->multi_remove_handle(multi, t->easy);
}

} // namespace Engine
