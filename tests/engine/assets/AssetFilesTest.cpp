/*
 * Checks that resource loading goes through a replaceable file source, and that the default source
 * reads the disk. The first test installs files held in memory and loads them by resource name;
 * the second uses the current source directly on a scratch folder. The source and the roots are
 * shared by the whole program, so the first test has to put both back for the second to see real
 * files.
 */
#include "engine/assets/AssetFiles.h"

#include "engine/assets/Resources.h"

#include <map>

#include <SDL.h>
#include <gtest/gtest.h>

#include "AssetTestSupport.h"

using namespace Engine;

namespace {

// Files that live nowhere on disk, as a browser's or a phone's package would serve them.
class MemoryFiles final : public AssetFiles {
public:
    std::map<std::string, std::string> files;
    bool IsFile(const std::filesystem::path& file) const override { return files.count(file.string()) > 0; }
    bool Read(const std::filesystem::path& file, std::string& out) const override {
        auto it = files.find(file.string());
        if (it == files.end()) return false;
        out = it->second;
        return true;
    }
    SDL_RWops* Open(const std::filesystem::path& file) const override {
        auto it = files.find(file.string());
        // SDL does not copy this memory: the stream reads the map's own string, so the entry must
        // stay unchanged while the stream is open.
        return it == files.end() ? nullptr
                                 : SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    }
    std::vector<std::filesystem::path> List(const std::filesystem::path&) const override { return {}; }
};

TEST(AssetFiles, ResourcesReadThroughTheCurrentSource) {
    auto memory = std::make_unique<MemoryFiles>();
    memory->files["package/CSVRoot/Table.csv"] = "id,name\n1,one\n";
    memory->files["package/config/Game.json"] = R"({"lives": 3})";
    // Ownership passes on here and the local pointer is null afterwards, so the files have to be
    // added before.
    AssetFiles::SetCurrent(std::move(memory));
    Resources::SetRoots({"package"});

    // Root, name and extension are joined by the loader: this finds package/CSVRoot/Table.csv.
    auto table = Resources::LoadText("CSVRoot/Table");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->text(), "id,name\n1,one\n");
    auto settings = Resources::LoadSettings("config/Game");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(Resources::Exists("config/Game"));
    EXPECT_FALSE(Resources::Exists("config/Other"));
    Resources::PreloadAtlases(); // the package cannot be listed: nothing to preload, no harm

    AssetFiles::SetCurrent(nullptr);
    Resources::ResetRoots();
}

TEST(AssetFiles, SdlStreamsReadFilesAndTellThemFromFolders) {
    AssetTest::ScratchDir dir;
    const auto file = dir.Write("a/b.txt", "bytes");
    AssetFiles& files = AssetFiles::Current();
    EXPECT_TRUE(files.IsFile(file));
    EXPECT_FALSE(files.IsFile(file.parent_path()));
    EXPECT_FALSE(files.IsFile(dir.path() / "missing.txt"));
    // Filled beforehand to show that a failed read leaves the caller's string alone.
    std::string read = "untouched";
    EXPECT_FALSE(files.Read(dir.path() / "missing.txt", read));
    EXPECT_EQ(read, "untouched");
    ASSERT_TRUE(files.Read(file, read));
    EXPECT_EQ(read, "bytes");
    EXPECT_EQ(files.List(dir.path() / "a"), std::vector<std::filesystem::path>{file});
    EXPECT_TRUE(files.List(dir.path() / "missing").empty());
    SDL_RWops* rw = files.Open(file);
    ASSERT_TRUE(rw);
    EXPECT_EQ(SDL_RWsize(rw), 5);
    // The caller owns the opened stream and has to close it.
    SDL_RWclose(rw);
}

} // namespace
