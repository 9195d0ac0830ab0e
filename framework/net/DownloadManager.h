#pragma once
#include "engine/assets/Sprite.h"
#include "engine/async/Coroutine.h"
#include "engine/net/WebClient.h"
#include "framework/SingletonBehaviour.h"

#include <functional>
#include <memory>
#include <string>

// Fetches a text or a picture from an http or https address and hands the result to a callback,
// on the main thread, once per request. A request fails (false, and an empty text or no picture)
// on a network error, an error status from the server, an address of another kind, a time-out
// (`timeoutSeconds`, 5 by default, for the whole transfer), and for pictures on bytes that do not
// decode; the failure is logged as an error. The requests run on the manager's own web client,
// polled by its timed sequences, so they end with the manager: a request whose manager is
// destroyed first is never answered.
class DownloadManager : public NoxUtils::SingletonBehaviour<DownloadManager> {
public:
    using TextCallback = std::function<void(bool ok, const std::string& text)>;
    using TextureCallback = std::function<void(bool ok, std::shared_ptr<Engine::SpritePage> picture)>;

    double timeoutSeconds = 5;

    static void LoadText(const std::string& url, TextCallback callback);
    static void LoadTexture(const std::string& url, TextureCallback callback);
    // The Base64 text decoded, its bytes read as UTF-8 text; "" with a logged error when it is not
    // Base64.
    static std::string ConvertBase64String(const std::string& base64Str);

    bool Busy() const { return m_web.Busy(); }

private:
    Engine::WebClient m_web;

    Engine::Coroutine Fetch(std::string url, std::function<void(const Engine::WebResult&)> done);
};
