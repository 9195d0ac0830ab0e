/*
 * Looks up text, settings, atlases, sprites and audio by path in an ordered list of root folders
 * and checks what comes back. The roots, the cache and the file reader are static state shared by
 * the tests, so the fixture sets the roots before each test and resets them after it. Loads are
 * cached by path and type, which the tests detect by comparing pointers. The later tests preload
 * atlases, at once or on threads, and then ask for them through the ordinary loader, with a file
 * reader put in that fails once and counts.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/SpriteAtlas.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AssetTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

const std::filesystem::path kData = std::filesystem::path(PLINTOR_TEST_DATA) / "resources";
// Holds its own texts/greeting, to be hidden by or to hide the one in kData, and a config/extra
// that kData lacks.
const std::filesystem::path kExtra = std::filesystem::path(PLINTOR_TEST_DATA) / "resources_extra";

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoots({kData}); }
    void TearDown() override { Resources::ResetRoots(); }
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
    struct Case {
        const char* path;
        const char* text;
    };
    // order/both exists as .txt and as .csv: without an extension the .txt is chosen, and a
    // written extension picks its own file. config/game shows that a settings file can also be
    // read as plain text.
    for (auto c :
         {Case{"texts/greeting", "hello, 世界\n"}, Case{"texts/colours", "id,name\n1,red\n2,orange\n"},
          Case{"order/both", "from txt"}, Case{"order/both.csv", "from csv"},
          Case{"config/game", "{\"speed\": 2.5, \"name\": \"plintor\", \"levels\": [1, 2, 3]}\n"}}) {
        auto text = Resources::LoadText(c.path);
        ASSERT_TRUE(text) << c.path;
        EXPECT_EQ(text->text(), c.text) << c.path;
    }
    EXPECT_EQ(Resources::LoadText("texts/greeting")->name(), "greeting");
}

TEST_F(ResourcesTest, EarlierRootsWinAndAddedRootsAreSearchedLast) {
    // The added root goes behind kData, so the greeting they share still comes from kData, while
    // config/extra is found in the new root.
    Resources::AddRoot(kExtra);
    EXPECT_EQ(Resources::LoadText("texts/greeting")->text(), "hello, 世界\n");
    auto extra = Resources::LoadSettings("config/extra");
    ASSERT_TRUE(extra);
    EXPECT_TRUE(extra->data()["extra"].get<bool>());

    // The greeting was already loaded under the old order, so this also requires that text cached
    // before SetRoots is not served after it.
    Resources::SetRoots({kExtra, kData});
    EXPECT_EQ(Resources::LoadText("texts/greeting")->text(), "shadowed\n");
}

TEST_F(ResourcesTest, CachesEachResourceUntilUnloaded) {
    auto first = Resources::LoadSettings("config/game");
    ASSERT_TRUE(first);
    // Compares the pointers, not the contents: the second load must give the same object.
    EXPECT_EQ(Resources::LoadSettings("config/game"), first);
    Resources::UnloadAll();
    auto again = Resources::LoadSettings("config/game");
    // first is still held here, so its memory cannot be reused and a new object is sure to have a
    // different address.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->data(), first->data());
}

TEST_F(ResourcesTest, LoadByTypeSharesTheCacheOfTheNamedLoaders) {
    EXPECT_EQ(Resources::Load<TextAsset>("texts/greeting"), Resources::LoadText("texts/greeting"));
    EXPECT_EQ(Resources::Load<SettingsAsset>("config/game"), Resources::LoadSettings("config/game"));
    // The path exists, but as text. Asking for it as audio must give null rather than the text
    // cached under the same path.
    EXPECT_FALSE(Resources::Load<AudioClip>("texts/greeting"));
}

TEST_F(ResourcesTest, SettingsGiveTypedFieldsWithFallbacks) {
    auto settings = Resources::LoadSettings("config/game");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->name(), "game");
    EXPECT_FLOAT_EQ(settings->Value("speed", 0.f), 2.5f);
    EXPECT_EQ(settings->Value<std::string>("name", ""), "plintor");
    EXPECT_EQ(settings->Value<std::vector<int>>("levels", {}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(settings->Value("absent", 7), 7);
    EXPECT_EQ(settings->Value("name", 7), 7); // a string is no int
}

TEST_F(ResourcesTest, MissingOrMalformedResourcesWarnOnceAndGiveNull) {
    AssetTest::LogCapture log;
    EXPECT_FALSE(Resources::LoadText("texts/nothing"));
    EXPECT_FALSE(Resources::LoadSettings("config/nothing"));
    EXPECT_FALSE(Resources::LoadAudio("audio/se/nothing"));
    EXPECT_FALSE(Resources::LoadAtlas("Nothing"));
    EXPECT_FALSE(Resources::LoadSprite("pictures/nothing"));
    EXPECT_FALSE(Resources::LoadText(""));
    EXPECT_FALSE(Resources::LoadSettings("config/broken"));
    EXPECT_FALSE(Resources::LoadSettings("texts/greeting")); // a .txt is not a settings asset
    // Five missing resources, one empty path, one malformed file and one file of the wrong kind
    // make eight. The total would also change if a call warned twice or not at all.
    EXPECT_EQ(log.Count("warning"), 8) << ::testing::PrintToString(log.Lines());
    // A malformed file is still readable as text.
    EXPECT_TRUE(Resources::LoadText("config/broken"));
}

TEST_F(ResourcesTest, ExistsLooksAtEveryKindAndEveryRoot) {
    EXPECT_TRUE(Resources::Exists("texts/greeting"));
    EXPECT_TRUE(Resources::Exists("config/game"));
    EXPECT_FALSE(Resources::Exists("config/extra"));
    EXPECT_FALSE(Resources::Exists("texts")); // a folder is no resource
    // config/extra was not found a few lines above, so this also shows that an earlier miss is not
    // remembered once a root is added.
    Resources::AddRoot(kExtra);
    EXPECT_TRUE(Resources::Exists("config/extra"));
}

TEST_F(ResourcesTest, AbsolutePathsSkipTheRoots) {
    AssetTest::ScratchDir dir;
    auto file = dir.Write("note.txt", "absolute");
    auto text = Resources::LoadText((dir.path() / "note").string());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "absolute");
}

TEST(ResourcesDefaults, InTheBuildTreeSearchTheCommittedThenTheGeneratedThenTheCopiedFolder) {
    // This test does not use the fixture, so it sets the default roots itself instead of relying
    // on the test that ran before.
    Resources::ResetRoots();
    auto roots = Resources::Roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], std::filesystem::path(PLINTOR_ASSETS_DIR));
    EXPECT_EQ(roots[1], std::filesystem::path(PLINTOR_GENERATED_DIR));
    EXPECT_EQ(roots[2], std::filesystem::path(PLINTOR_SHIPPED_DIR));
}

} // namespace

TEST_F(ResourcesTest, PreloadsEveryAtlasOfTheRootsWithEarlierRootsWinning) {
    const std::filesystem::path generated = std::filesystem::path(PLINTOR_GENERATED_DIR) / "atlas";
    AssetTest::ScratchDir first;
    // An atlas of the same name as a generated one, but with its first sprite only.
    std::ifstream in(generated / "BlockSpriteAtlas.json");
    nlohmann::json index = nlohmann::json::parse(in);
    ASSERT_GE(index["sprites"].size(), 2u);
    // Both names are copied out before the list is replaced, as the second entry is gone after the
    // next statement.
    const std::string kept = index["sprites"][0]["name"], dropped = index["sprites"][1]["name"];
    index["sprites"] = nlohmann::json::array({index["sprites"][0]});
    first.Write("atlas/BlockSpriteAtlas.json", index.dump());
    // The page is copied unchanged, so the sprite that is kept still lies where the index says.
    std::filesystem::copy_file(generated / "BlockSpriteAtlas.png",
                               first.path() / "atlas/BlockSpriteAtlas.png");
    // The cut-down atlas comes first and the full one of the same name second, so the presence of
    // the dropped sprite tells which was loaded.
    Resources::SetRoots({first.path(), generated.parent_path()});

    Resources::PreloadAtlases();
    auto ui = Resources::LoadAtlas("UIAtlas");
    ASSERT_TRUE(ui);
    // A second preload must leave the cached atlas in place; the pointer compared next would
    // differ if it had been replaced.
    Resources::PreloadAtlases();
    EXPECT_EQ(Resources::LoadAtlas("UIAtlas"), ui) << "a cached atlas is not loaded again";
    // Gone from the disk, the first root's atlas is still served: it was loaded beforehand.
    std::filesystem::remove_all(first.path() / "atlas");
    // Had the preload not cached it, this would find the generated atlas in the second root, and
    // the dropped sprite would give that away.
    auto block = Resources::LoadAtlas("BlockSpriteAtlas");
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->HasSprite(kept));
    EXPECT_FALSE(block->HasSprite(dropped)) << "the first root's atlas wins";
}

namespace {

// The disk as it is, except that the first read of one file fails (a file still being copied, a
// passing error), and every read is counted.
class FirstReadFails final : public AssetFiles {
public:
    explicit FirstReadFails(std::string fileName) : m_fileName(std::move(fileName)) {}
    // Counts the read before deciding its outcome, so the failed one is included. The lock is held
    // during the real read too, so reads by several threads go one after another.
    bool Read(const std::filesystem::path& file, std::string& out) const override {
        std::lock_guard lock(m_mutex);
        // A name not seen before starts at 0 in the map, so its first read gives n == 1.
        const int n = ++m_reads[file.filename().string()];
        if (file.filename() == m_fileName && n == 1) return false;
        return AssetFiles::Read(file, out);
    }
    // Gives 0 for a file never read. It takes the lock because the preload's threads may still be
    // adding to the map.
    int Reads(const std::string& fileName) const {
        std::lock_guard lock(m_mutex);
        auto it = m_reads.find(fileName);
        return it == m_reads.end() ? 0 : it->second;
    }

private:
    std::string m_fileName;
    // Read is const in the base class, so the lock and the counts it changes have to be mutable.
    mutable std::mutex m_mutex;
    // Keyed by file name without the folder, so files of the same name in different folders share
    // one count.
    mutable std::map<std::string, int> m_reads;
};

} // namespace

TEST_F(ResourcesTest, AtlasesLeftToTheThreadsAreThereWhenAskedForAndAFailedReadIsDoneAgain) {
    const std::filesystem::path generated = std::filesystem::path(PLINTOR_GENERATED_DIR) / "atlas";
    auto owned = std::make_unique<FirstReadFails>("BlockSpriteAtlas.png");
    // Taken before the pointer is moved away, so the counts can still be read while the reader is
    // installed.
    FirstReadFails& files = *owned;
    AssetFiles::SetCurrent(std::move(owned));
    Resources::SetRoots({generated.parent_path()});
    TestSupport::LogCapture log;

    // UIAtlas is wanted at once and must be ready on return; the remaining atlases are left to
    // threads.
    Resources::PreloadAtlases({"UIAtlas"}, Resources::RestRead::OnThreads);
    EXPECT_EQ(files.Reads("UIAtlas.png"), 1) << "the first scene's atlas is read before the preload returns";
    for (const auto& entry : std::filesystem::directory_iterator(generated)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // This may come before, during or after the thread's own read of the atlas, and must give
        // the full atlas in all three cases.
        auto atlas = Resources::LoadAtlas(name);
        ASSERT_TRUE(atlas) << name;
        // Loads the same index again without the cache, as the reference to compare with. It goes
        // through the counting reader too and so adds one to the page's count.
        auto direct = SpriteAtlas::Load(name, entry.path());
        ASSERT_TRUE(direct) << name;
        EXPECT_EQ(atlas->SpriteNames(), direct->SpriteNames()) << name;
        EXPECT_EQ(Resources::LoadAtlas(name), atlas) << name << " is cached";
    }
    // The page a thread could not read was read again when the game asked for it; the others
    // were read once.
    EXPECT_GE(files.Reads("BlockSpriteAtlas.png"), 3)
        << "the failed read, the one asked for, the direct load";
    // A third read would mean that LoadAtlas had read the page again instead of taking what the
    // thread had loaded.
    EXPECT_EQ(files.Reads("HudAtlas.png"), 2) << "the preload's read and the direct load";
    // The first failure is made good later, but it must still leave a message naming the atlas.
    EXPECT_NE(log.Text().find("BlockSpriteAtlas"), std::string::npos) << log.Text();

    Resources::UnloadAll(); // no thread reads through the files below any more
    AssetFiles::SetCurrent(nullptr);
}
