/*
 * Runs web requests as coroutines and turns their results into text or picture callbacks; a
 * separate static helper decodes Base64. LoadText and LoadTexture both start Fetch on the shared
 * instance, wrapping the caller's callback in a handler that checks the result. Fetch starts the
 * request, polls the client until the answer arrives, then runs that handler. An empty callback is
 * allowed, and failures are still logged.
 */
#include "framework/net/DownloadManager.h"

#include "engine/assets/PictureDecoder.h"

#include <optional>
#include <spdlog/spdlog.h>

// Both arguments are taken by value because the coroutine goes on after the caller's own strings
// and handlers are gone.
Engine::Coroutine DownloadManager::Fetch(std::string url,
                                         std::function<void(const Engine::WebResult&)> done) {
    auto answer = std::make_shared<std::optional<Engine::WebResult>>();
    m_web.Get(url, timeoutSeconds, [answer](const Engine::WebResult& r) { *answer = r; });
    // The answer is shared with the web callback, which may outlive this sequence; the wait reads it
    // through a plain pointer, valid while the sequence holds it.
    std::optional<Engine::WebResult>* arrived = answer.get();
    co_await Engine::WaitUntil{[this, arrived] {
        m_web.Poll();
        return arrived->has_value();
    }};
    // The wait ends only once a value is present, so the double dereference is valid.
    done(**answer);
}

void DownloadManager::LoadText(const std::string& url, TextCallback callback) {
    auto& self = Instance();
    self.StartCoroutine(self.Fetch(url, [callback = std::move(callback)](const Engine::WebResult& r) {
        if (!r.ok) {
            spdlog::error("LoadText: {}", r.error);
            if (callback) callback(false, "");
            return;
        }
        if (callback) callback(true, r.body);
    }));
}

void DownloadManager::LoadTexture(const std::string& url, TextureCallback callback) {
    auto& self = Instance();
    self.StartCoroutine(self.Fetch(url, [callback = std::move(callback)](const Engine::WebResult& r) {
        // A copy, since the result is const and the decoder needs somewhere to write its own
        // message.
        std::string error = r.error;
        std::shared_ptr<Engine::SpritePage> picture;
        if (r.ok) picture = Engine::PictureDecoder::Decode("download", r.body, &error);
        if (!picture) {
            spdlog::error("LoadTexture: {}", error);
            if (callback) callback(false, nullptr);
            return;
        }
        if (callback) callback(true, std::move(picture));
    }));
}

// Whitespace is skipped, and empty input gives an empty result without an error.
std::string DownloadManager::ConvertBase64String(const std::string& base64Str) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    size_t padding = 0, symbols = 0;
    for (char c : base64Str) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        int v = value(c);
        // Once a '=' was seen, only more padding or whitespace may follow.
        if (v < 0 || padding > 0) {
            spdlog::error("ConvertBase64String: the text is not Base64");
            return "";
        }
        ++symbols;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        // Each symbol adds six bits and a byte leaves once eight are waiting. For "TWFu", T (19)
        // and W (22) make 1238 with 12 bits; shifting right by 4 gives 77, 'M', and 4 bits stay
        // for the next byte.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Padding counts as symbols, so "TQ==" passes with four and yields one byte, while "TQ" is
    // refused.
    if (symbols % 4 != 0 || padding > 2) {
        spdlog::error("ConvertBase64String: the text is not Base64");
        return "";
    }
    return out;
}
