/*
 * Exercises downloads of text and pictures against small HTTP servers run by the test itself, plus
 * Base64 decoding. Each helper starts a request, steps the engine until the callback has fired,
 * and returns what the callback received. The failure cases check both the callback's arguments
 * and the number of logged errors.
 */
#include "framework/net/DownloadManager.h"
#include "engine/core/Runtime.h"
#include "tests/framework/FrameworkLog.h"
#include "tests/support/BmpBytes.h"
#include "tests/support/LocalHttpServer.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

using TestSupport::LocalHttpServer;

// A headless world whose frames run until the download answers, with a real-time limit: the
// transfers themselves run on the network in real time.
class Downloads : public ::testing::Test {
protected:
    Engine::Runtime rt;
    void SetUp() override {
        // A proxy set in the environment could take requests meant for the local server, so the
        // variables are removed before each test.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }
    // Tests the condition before the deadline, so a finished download costs no further frame. Each
    // turn advances the game by 1/60 s but sleeps just 2 ms, giving the network real time to work.
    // Returns false when the limit passes.
    template <class Done>
    bool RunUntil(Done done, double seconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rt.Step(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    struct Text {
        int calls = 0;
        bool ok = false;
        // Starts as a marker, so an empty text afterwards proves that the callback wrote it.
        std::string text = "unset";
    };
    Text LoadText(const std::string& url) {
        Text t;
        // The callback writes into a local variable, so the helper has to keep stepping until it
        // has been called.
        DownloadManager::LoadText(url, [&t](bool ok, const std::string& text) {
            ++t.calls;
            t.ok = ok;
            t.text = text;
        });
        EXPECT_TRUE(RunUntil([&] { return t.calls > 0; })) << url;
        // Runs a little longer, so that a second callback for the same request would show up in
        // the count.
        rt.Advance(0.1f);
        EXPECT_EQ(t.calls, 1) << url;
        return t;
    }
    struct Picture {
        int calls = 0;
        bool ok = false;
        std::shared_ptr<Engine::SpritePage> page;
    };
    Picture LoadTexture(const std::string& url) {
        Picture p;
        DownloadManager::LoadTexture(url, [&p](bool ok, std::shared_ptr<Engine::SpritePage> page) {
            ++p.calls;
            p.ok = ok;
            p.page = std::move(page);
        });
        EXPECT_TRUE(RunUntil([&] { return p.calls > 0; })) << url;
        return p;
    }
};

// A 3 × 2 picture as BMP bytes, its top-left pixel red.
std::string PictureBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Blue differs from red in bytes 0 and 2, so swapped channels or flipped rows would change the
    // first pixel. Unequal sides likewise reveal a swapped width and height.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    std::string bytes = TestSupport::BmpBytes(*s);
    SDL_FreeSurface(s);
    return bytes;
}

TEST_F(Downloads, TextArrivesWholeAndErrorsCallBackFalseWithNoText) {
    LocalHttpServer good(200, "你好, plain text", "text/plain");
    Text t = LoadText(good.Url("/greeting"));
    EXPECT_TRUE(t.ok);
    EXPECT_EQ(t.text, "你好, plain text");

    // Capturing starts after the successful request, so the count below covers failures alone.
    FrameworkTest::LogCapture log;
    LocalHttpServer broken(500, "server trouble", "text/plain");
    t = LoadText(broken.Url("/x"));
    EXPECT_FALSE(t.ok);
    // The server did send a body, but an error status must keep it from the caller.
    EXPECT_EQ(t.text, "");
    EXPECT_EQ(log.Count("error", "LoadText: HTTP 500"), 1);
    // A file address fails through the callback too, like any failed request.
    t = LoadText("file:///etc/hostname");
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.text, "");
}

TEST_F(Downloads, ARequestThatOutlastsTheTimeOutFails) {
    LocalHttpServer silent(0, "");
    // The time-out belongs to the shared instance, so it is put back below, ahead of the checks.
    // It must stay well under the 5 s limit of RunUntil, or the helper would give up first.
    DownloadManager::Instance().timeoutSeconds = 0.3;
    FrameworkTest::LogCapture log;
    Text t = LoadText(silent.Url("/slow"));
    Picture p = LoadTexture(silent.Url("/slow.png"));
    DownloadManager::Instance().timeoutSeconds = 5;
    EXPECT_FALSE(t.ok);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.page, nullptr);
    EXPECT_EQ(log.Count("error", "timed out"), 2);
}

TEST_F(Downloads, APictureDecodesAndServerErrorsOrUndecodableBytesFail) {
    LocalHttpServer picture(200, PictureBytes(), "image/bmp");
    Picture p = LoadTexture(picture.Url("/p.bmp"));
    ASSERT_TRUE(p.ok);
    ASSERT_NE(p.page, nullptr);
    EXPECT_EQ(p.page->width(), 3);
    EXPECT_EQ(p.page->height(), 2);
    // The first byte of the surface is the red channel of the top-left pixel.
    auto* pixels = static_cast<const uint8_t*>(p.page->surface()->pixels);
    EXPECT_EQ(pixels[0], 255); // red, in RGBA order
    EXPECT_EQ(pixels[2], 0);

    FrameworkTest::LogCapture log;
    LocalHttpServer errorPage(404, PictureBytes(), "image/bmp"); // a picture, but with an error status
    p = LoadTexture(errorPage.Url("/missing.bmp"));
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.page, nullptr);
    // The declared type claims a PNG, but the bytes decide, and these do not decode.
    LocalHttpServer notAPicture(200, "<html>nope</html>", "image/png");
    p = LoadTexture(notAPicture.Url("/fake.png"));
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.page, nullptr);
    p = LoadTexture("ftp://example.invalid/p.png");
    EXPECT_FALSE(p.ok);
    // The three errors are the 404, the undecodable page and the refused ftp address; just the
    // second counts as not being a picture.
    EXPECT_EQ(log.Count("error", "LoadTexture"), 3);
    EXPECT_EQ(log.Count("error", "not a picture"), 1);
}

TEST(DownloadManagerBase64, DecodesTextAndRefusesWhatIsNotBase64) {
    EXPECT_EQ(DownloadManager::ConvertBase64String("aGVsbG8="), "hello");
    EXPECT_EQ(DownloadManager::ConvertBase64String("5L2g5aW9"), "你好");
    EXPECT_EQ(DownloadManager::ConvertBase64String(""), "");
    FrameworkTest::LogCapture log;
    // The three bad inputs are a length of seven, a character outside the alphabet, and padding in
    // the middle. Each logs one error and gives empty text.
    EXPECT_EQ(DownloadManager::ConvertBase64String("aGVsbG8"), "");
    EXPECT_EQ(DownloadManager::ConvertBase64String("a$=="), "");
    EXPECT_EQ(DownloadManager::ConvertBase64String("aG=VsbG8"), "");
    EXPECT_EQ(log.Count("error"), 3);
}

} // namespace
