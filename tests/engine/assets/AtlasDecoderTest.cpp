// Atlases decoded by worker threads while the caller goes on: whoever takes one gets it whole,
// whether a worker or the taker itself decoded it, and a page that is no picture gives nothing.
#include "engine/assets/AtlasDecoder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

struct Read {
    std::string key;
    SpriteAtlas::Source source;
    fs::path indexFile;
};

// Every atlas the asset generator drew, read but not decoded.
std::vector<Read> GeneratedSources() {
    std::vector<Read> out;
    for (const auto& entry : fs::directory_iterator(fs::path(PLINTOR_GENERATED_DIR) / "atlas")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        auto source = SpriteAtlas::Read(name, entry.path());
        EXPECT_TRUE(source) << name;
        if (source) out.push_back({"atlas/" + name, std::move(*source), entry.path()});
    }
    std::sort(out.begin(), out.end(), [](const Read& a, const Read& b) { return a.key < b.key; });
    return out;
}

bool SamePixels(const SpriteAtlas& a, const SpriteAtlas& b) {
    SDL_Surface* x = a.surface();
    SDL_Surface* y = b.surface();
    if (x->w != y->w || x->h != y->h) return false;
    for (int row = 0; row < x->h; ++row)
        if (std::memcmp(static_cast<const uint8_t*>(x->pixels) + static_cast<size_t>(row) * x->pitch,
                        static_cast<const uint8_t*>(y->pixels) + static_cast<size_t>(row) * y->pitch,
                        static_cast<size_t>(x->w) * 4) != 0)
            return false;
    return true;
}

TEST(AtlasDecoder, GivesEachAtlasWholeWhoeverDecodedIt) {
    const std::vector<Read> sources = GeneratedSources();
    ASSERT_GE(sources.size(), 4u);
    // Read beforehand or left to whoever decodes them; no worker (the taker reads and decodes
    // everything), one, and more workers than the taker outruns.
    for (bool unread : {false, true})
        for (int workers : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << (unread ? "unread, " : "read, ") << workers << " workers");
            AtlasDecoder decoder;
            for (const Read& r : sources) {
                if (unread)
                    decoder.AddUnread(r.key, r.source.name, r.indexFile);
                else
                    decoder.Add(r.key, r.source);
            }
            if (workers > 0) decoder.Start(workers);
            // Taken in the opposite order of the workers' (largest page first): some are still
            // waiting, some being decoded, some done.
            std::vector<Read> order = sources;
            std::sort(order.begin(), order.end(), [](const Read& a, const Read& b) {
                return a.source.pageBytes.size() < b.source.pageBytes.size();
            });
            for (const Read& r : order) {
                ASSERT_TRUE(decoder.Holds(r.key)) << r.key;
                auto taken = decoder.Take(r.key);
                ASSERT_TRUE(taken && *taken) << r.key;
                auto direct = SpriteAtlas::Decode(r.source);
                ASSERT_TRUE(direct) << r.key;
                EXPECT_EQ((*taken)->SpriteNames(), direct->SpriteNames()) << r.key;
                EXPECT_TRUE(SamePixels(**taken, *direct)) << r.key;
                EXPECT_FALSE(decoder.Holds(r.key)) << r.key << " is handed out once";
                EXPECT_FALSE(decoder.Take(r.key)) << r.key;
            }
        }
}

TEST(AtlasDecoder, APageThatIsNoPictureGivesANullAtlas) {
    std::vector<Read> sources = GeneratedSources();
    ASSERT_FALSE(sources.empty());
    SpriteAtlas::Source broken = sources.front().source;
    broken.pageBytes = "\x89PNG but not really";
    AtlasDecoder decoder;
    decoder.Add("atlas/Broken", broken);
    decoder.Add(sources.front().key, sources.front().source);
    decoder.Start(2);
    auto taken = decoder.Take("atlas/Broken");
    ASSERT_TRUE(taken) << "the key was held";
    EXPECT_FALSE(*taken);
    auto good = decoder.Take(sources.front().key);
    ASSERT_TRUE(good);
    EXPECT_TRUE(*good) << "one broken page spoils no other";
}

TEST(AtlasDecoder, AnAtlasWhoseFilesCannotBeReadWhenItsTurnComesIsLeftToTheTaker) {
    const std::vector<Read> sources = GeneratedSources();
    ASSERT_FALSE(sources.empty());
    const fs::path dir = fs::temp_directory_path() / ("plintor-decoder-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(sources.front().indexFile, dir / "Gone.json", fs::copy_options::overwrite_existing);
    ASSERT_FALSE(fs::exists(dir / sources.front().source.pageFile.filename()));
    for (int workers : {0, 1}) {
        SCOPED_TRACE(workers);
        TestSupport::LogCapture log;
        AtlasDecoder decoder;
        // Its index names a page that is not beside it: the read fails on whichever thread.
        decoder.AddUnread("atlas/Gone", "Gone", dir / "Gone.json");
        decoder.AddUnread(sources.front().key, sources.front().source.name, sources.front().indexFile);
        decoder.Start(workers);
        EXPECT_TRUE(decoder.Holds("atlas/Gone"));
        EXPECT_FALSE(decoder.Take("atlas/Gone")) << "nothing to give: the caller reads it itself";
        EXPECT_FALSE(decoder.Holds("atlas/Gone"));
        auto good = decoder.Take(sources.front().key);
        ASSERT_TRUE(good && *good) << "one unreadable atlas spoils no other";
        EXPECT_NE(log.Text().find("Gone"), std::string::npos) << log.Text();
    }
    fs::remove_all(dir);
}

TEST(AtlasDecoder, ClearWaitsForTheDecodingAndForgetsEverything) {
    const std::vector<Read> sources = GeneratedSources();
    AtlasDecoder decoder;
    for (const Read& r : sources) decoder.Add(r.key, r.source);
    decoder.Add(sources.front().key, SpriteAtlas::Source{}); // a key held already stays as it is
    decoder.Start(2);
    decoder.Clear();
    for (const Read& r : sources) {
        EXPECT_FALSE(decoder.Holds(r.key)) << r.key;
        EXPECT_FALSE(decoder.Take(r.key)) << r.key;
    }
    // It can be filled and used again.
    decoder.Add(sources.front().key, sources.front().source);
    decoder.Start(1);
    auto again = decoder.Take(sources.front().key);
    ASSERT_TRUE(again && *again);
}

} // namespace
