/*
 * Checks how PrefStore keeps typed values in memory and in one JSON file, mostly by saving with
 * one store and reading back with a second one on the same path. Setters mark the store dirty;
 * Save, FlushIfDirty and SaveInBackground write it out. Loading happens on construction, and a
 * file that cannot be used is moved aside under a dated name so the store can start empty. The
 * helpers at the top give each test its own directory, raw access to the files and a fixed
 * calendar.
 */
#include "engine/storage/PrefStore.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

namespace {
namespace fs = std::filesystem;
using Engine::PrefStore;

// A fresh directory, removed with everything in it at the end of the test.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("plintor-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Clears what an earlier process with the same id may have left, so each test starts with
        // an empty directory.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
    fs::path operator/(const std::string& name) const { return path / name; }
};

// Binary mode compares the bytes as they lie on disk. A missing file also gives an empty string,
// so tests that care about the difference check for existence as well.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the text is on disk before a store opens the file. Missing
// directories are not created.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Directory order is unspecified; callers that expect several files must sort.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.json.corrupt-"))
            found.push_back(entry.path());
    return found;
}

// Pins the calendar so set-aside names are predictable; puts the system clock back afterwards.
struct PinnedClock {
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    PinnedClock() {
        // This moment becomes the suffix 20240229-123456 in the name of a set-aside file.
        clock->SetLocal(2024, 2, 29, 12, 34, 56);
        Engine::Clock::SetCurrent(clock);
    }
    // Done in the destructor so that a failed ASSERT, which returns from the test early, cannot
    // leave the clock pinned for the tests after it.
    ~PinnedClock() { Engine::Clock::SetCurrent(nullptr); }
};

TEST(PrefStore, ValuesSurviveASaveAndReloadWithTheirTypes) {
    struct FloatCase {
        const char* key;
        float value;
    };
    struct IntCase {
        const char* key;
        int value;
    };
    struct StringCase {
        const char* key;
        std::string value;
    };
    // Values that a short decimal form could spoil: the smallest denormal, the largest float, a
    // third, and 123456789, which a float already rounds to 123456792. They must come back equal,
    // not merely close.
    const FloatCase floats[] = {{"two", 2.0f},        {"tenth", 0.1f},     {"tiny", 1e-07f},
                                {"neg", -1.5f},       {"max", FLT_MAX},    {"denormal", 1e-45f},
                                {"third", 1.f / 3.f}, {"big", 123456789.f}};
    const IntCase ints[] = {{"zero", 0}, {"min", INT_MIN}, {"max_int", INT_MAX}, {"minus", -7}};
    // Covers the empty string, multi-byte text and characters that JSON has to escape, including a
    // raw control byte.
    const StringCase strings[] = {{"empty", ""},
                                  {"province", "广东省"},
                                  {"emoji", "ok ✓ 😀"},
                                  {"escapes", "quote\" back\\ line\n tab\t ctl\x01"}};
    ScratchDir dir;
    {
        // The inner scope ends this store before the second one opens the file, so the checks
        // below can only see what was saved.
        PrefStore store(dir / "prefs.json");
        for (auto& c : floats) store.SetFloat(c.key, c.value);
        for (auto& c : ints) store.SetInt(c.key, c.value);
        for (auto& c : strings) store.SetString(c.key, c.value);
        ASSERT_TRUE(store.Save());
    }
    PrefStore store(dir / "prefs.json");
    for (auto& c : floats) {
        EXPECT_EQ(store.GetFloat(c.key, -99.f), c.value) << c.key;
        // Types are strict: a getter of another type gives the default instead of converting, even
        // for 2.0. The defaults -99 and "def" appear in none of the cases, so a lost key cannot
        // pass as a match.
        EXPECT_EQ(store.GetInt(c.key, -99), -99) << c.key << " read as an int";
        EXPECT_EQ(store.GetString(c.key, "def"), "def") << c.key << " read as a string";
    }
    for (auto& c : ints) {
        EXPECT_EQ(store.GetInt(c.key, -99), c.value) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, -99.f), -99.f) << c.key << " read as a float";
    }
    for (auto& c : strings) {
        EXPECT_EQ(store.GetString(c.key, "def"), c.value) << c.key;
        EXPECT_EQ(store.GetInt(c.key, -99), -99) << c.key << " read as an int";
    }
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 5), 5);
}

TEST(PrefStore, FileIsOneObjectWithFloatsAlwaysWrittenAsFloats) {
    ScratchDir dir;
    PrefStore store(dir / "prefs.json");
    store.SetFloat("two", 2.0f);
    store.SetInt("count", 2);
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("tiny", 1e-07f);
    store.SetString("name", "x");
    ASSERT_TRUE(store.Save());

    std::string text = ReadFile(dir / "prefs.json");
    // Without the ".0" the value would read back as an int, and GetFloat would then give its
    // default.
    EXPECT_NE(text.find("\"two\": 2.0"), std::string::npos) << text;
    // The comma in the searched text rules out "2.0", which would otherwise match as well.
    EXPECT_NE(text.find("\"count\": 2,"), std::string::npos) << text;
    // Here the comma rules out the long form 0.10000000149, which is what 0.1f looks like once
    // widened to double.
    EXPECT_NE(text.find("\"tenth\": 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"tiny\": 1e-07"), std::string::npos) << text;

    auto doc = nlohmann::ordered_json::parse(text);
    ASSERT_TRUE(doc.is_object());
    EXPECT_TRUE(doc["two"].is_number_float());
    EXPECT_TRUE(doc["count"].is_number_integer());
    EXPECT_TRUE(doc["tiny"].is_number_float());
    EXPECT_TRUE(doc["name"].is_string());
}

TEST(PrefStore, ReadsAFileWrittenByATool) {
    ScratchDir dir;
    WriteFile(dir / "prefs.json", R"({"i": 3, "f": 2.0, "half": 5e-1, "s": "x", "flag": true,
                                      "nothing": null, "list": [1], "huge": 99999999999, "neg": -4})");
    PrefStore store(dir / "prefs.json");
    EXPECT_EQ(store.GetInt("i"), 3);
    EXPECT_EQ(store.GetFloat("f"), 2.0f);
    // In the file 2.0 has a decimal point and is therefore a float, so asking for an int gives the
    // default.
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetFloat("half"), 0.5f);
    EXPECT_EQ(store.GetString("s"), "x");
    // A JSON bool is taken in as an int, true as 1.
    EXPECT_EQ(store.GetInt("flag"), 1);
    EXPECT_EQ(store.GetInt("neg"), -4);
    // Null, a list and a number beyond int have no matching type, so these keys are dropped while
    // the rest of the file still counts.
    for (const char* key : {"nothing", "list", "huge"}) EXPECT_FALSE(store.HasKey(key)) << key;
    // Dropping entries does not mark the store dirty, so a flush leaves the tool's file as it is
    // until a value really changes.
    EXPECT_FALSE(store.Dirty());
    EXPECT_TRUE(SetAsideFiles(dir.path).empty());
}

// The four keys start as zeta, alpha, mid, last. The update leaves alpha in place, and deleting
// and setting zeta again moves it to the end: alpha, mid, last, zeta. The order is checked after a
// reload, so the file has to keep it too.
TEST(PrefStore, KeysKeepTheOrderTheyWereFirstSetIn) {
    ScratchDir dir;
    {
        PrefStore store(dir / "prefs.json");
        for (const char* key : {"zeta", "alpha", "mid", "last"}) store.SetInt(key, 1);
        store.SetInt("alpha", 2); // an update keeps its place
        store.DeleteKey("zeta");
        store.SetInt("zeta", 3); // a deleted key comes back at the end
        ASSERT_TRUE(store.Save());
    }
    PrefStore store(dir / "prefs.json");
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Entries()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"alpha", "mid", "last", "zeta"}));
    EXPECT_EQ(store.GetInt("alpha"), 2);
    EXPECT_EQ(store.GetInt("zeta"), 3);
    // This needs the ordered JSON type; the plain one sorts its keys and would put last before
    // mid.
    EXPECT_EQ(store.ToJson().dump(), R"({"alpha":2,"mid":1,"last":1,"zeta":3})");
}

TEST(PrefStore, DeleteKeyAndDeleteAllReachTheFile) {
    ScratchDir dir;
    {
        PrefStore store(dir / "prefs.json");
        store.SetInt("a", 1);
        store.SetString("b", "two");
        store.SetFloat("c", 3.f);
        store.DeleteKey("b");
        // Deleting a key that was never set does nothing and is no error.
        store.DeleteKey("never-set");
        ASSERT_TRUE(store.Save());
    }
    {
        PrefStore store(dir / "prefs.json");
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetFloat("c"), 3.f);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.Dirty());
        ASSERT_TRUE(store.Save());
    }
    // An emptied store is saved as an empty object, not as an empty file, which the next load
    // would set aside as broken.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "prefs.json")), nlohmann::json::object());
    EXPECT_TRUE(PrefStore(dir / "prefs.json").Entries().empty());
}

TEST(PrefStore, FlushIfDirtyWritesOnlyAfterARealChange) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.json";
    PrefStore store(file);
    store.SetInt("score", 10);
    ASSERT_TRUE(store.Dirty());
    store.FlushIfDirty();
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(PrefStore(file).GetInt("score"), 10);

    // An outside edit shows whether a flush rewrote the file.
    WriteFile(file, R"({"marker": 1})");
    // The setter compares with the stored value, so repeating it costs no write. The marker
    // surviving the flush proves that the file was left alone.
    store.SetInt("score", 10); // same value: nothing to write
    EXPECT_FALSE(store.Dirty());
    store.FlushIfDirty();
    EXPECT_TRUE(PrefStore(file).HasKey("marker"));

    store.SetFloat("score", 10.f); // same number, other type: a change
    EXPECT_TRUE(store.Dirty());
    store.FlushIfDirty();
    PrefStore reread(file);
    // A save writes the store's whole contents and merges nothing from disk, so the outside marker
    // is gone.
    EXPECT_FALSE(reread.HasKey("marker"));
    EXPECT_EQ(reread.GetFloat("score"), 10.f);
}

TEST(PrefStore, UnusableFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        R"({"score": 12, "name": "tr)", // cut off in the middle of a save
        R"({"score": 12,)",
        "",
        R"([1, 2, 3])",
        R"("just a string")",
        "not json at all",
        "{\"name\": \"\xff\xfe\"}", // not UTF-8
    };
    PinnedClock pinned;
    for (const std::string& text : cases) {
        ScratchDir dir;
        const fs::path file = dir / "prefs.json";
        WriteFile(file, text);
        PrefStore store(file);
        EXPECT_TRUE(store.Entries().empty()) << text;
        // Nothing is rescued from a broken file: the 12 in the cut-off texts is readable, yet the
        // store answers with the default.
        EXPECT_EQ(store.GetInt("score", -1), -1) << text;

        auto aside = SetAsideFiles(dir.path);
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(aside[0].filename(), "prefs.json.corrupt-20240229-123456") << text;
        EXPECT_EQ(ReadFile(aside[0]), text);
        // The bad file is moved, not copied, which leaves its name free for the next save.
        EXPECT_FALSE(fs::exists(file)) << text;

        store.SetInt("score", 5);
        ASSERT_TRUE(store.Save()) << text;
        EXPECT_EQ(PrefStore(file).GetInt("score"), 5) << text;
        EXPECT_EQ(ReadFile(aside[0]), text) << "the set-aside copy must stay untouched";
    }
}

TEST(PrefStore, ASecondBadFileDoesNotReplaceTheFirstSetAside) {
    PinnedClock pinned; // both happen in the same second
    ScratchDir dir;
    const fs::path file = dir / "prefs.json";
    WriteFile(file, "first broken");
    { PrefStore store(file); }
    // The clock has not moved, so the dated name is already taken and the second file needs
    // another one. Reusing the name would lose the first broken file.
    WriteFile(file, "second broken");
    { PrefStore store(file); }
    std::vector<std::string> contents;
    for (const auto& p : SetAsideFiles(dir.path)) contents.push_back(ReadFile(p));
    // Sorted because neither the directory order nor the second name is something to rely on.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken"}));
}

TEST(PrefStore, LeftoverTemporaryFileFromAnInterruptedSaveIsIgnored) {
    ScratchDir dir;
    WriteFile(dir / "prefs.json", R"({"level": 4})");
    // Newer but cut off: the store must neither read it nor take it for a damaged prefs.json.
    WriteFile(dir / "prefs.json.tmp", R"({"level": 5, "na)");
    PrefStore store(dir / "prefs.json");
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_TRUE(SetAsideFiles(dir.path).empty());
}

TEST(PrefStore, FailedWriteKeepsTheValuesAndRetriesLater) {
    ScratchDir dir;
    // A regular file sits where the store needs a directory, so the path cannot be created and
    // every write fails until the blocker is removed.
    WriteFile(dir / "blocker", "a file where the data directory should be");
    PrefStore store(dir / "blocker" / "prefs.json");
    store.SetInt("coins", 7);
    EXPECT_FALSE(store.Save());
    // A failed save leaves the store dirty; that is what makes a later FlushIfDirty try again.
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.GetInt("coins"), 7);
    store.FlushIfDirty(); // still failing, still no crash

    fs::remove(dir / "blocker");
    store.FlushIfDirty();
    EXPECT_FALSE(store.Dirty());
    // With the blocker gone, the store creates the directory itself before writing.
    EXPECT_EQ(PrefStore(dir / "blocker" / "prefs.json").GetInt("coins"), 7);
}

TEST(PrefStore, SavesInTheBackgroundEndingWithTheNewestValues) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.json";
    {
        PrefStore store(file);
        for (int frame = 1; frame <= 200; ++frame) {
            // Changes the store right after the previous save was handed over, so a new save may
            // be asked for while an older one is still being written.
            store.SetInt("frame", frame);
            if (frame % 3 == 0) store.SetString("name", "帧" + std::to_string(frame));
            store.SaveInBackground();
            // The mark is cleared when the values are handed over, not when they reach the disk,
            // so a clear store does not yet mean a written file.
            EXPECT_FALSE(store.Dirty()) << frame;
        }
    } // the store waits for its writer
    PrefStore reread(file);
    EXPECT_EQ(reread.GetInt("frame"), 200);
    // The name changes on every third frame, and 198 is the last multiple of 3 up to 200.
    EXPECT_EQ(reread.GetString("name"), "帧198");
}

TEST(PrefStore, ABackgroundSaveThatFailedLeavesTheStoreDirtyAndIsTriedAgain) {
    ScratchDir dir;
    WriteFile(dir / "blocker", "a file where the data directory should be");
    PrefStore store(dir / "blocker" / "prefs.json");
    store.SetInt("coins", 7);
    // Returns without reporting the failure; that comes to light only when the store next waits
    // for the writer.
    store.SaveInBackground();
    store.FlushIfDirty(); // waits for the writer, whose failure makes the store dirty again
    EXPECT_TRUE(store.Dirty());

    fs::remove(dir / "blocker");
    store.SaveInBackground();
    // Waits for the background write, so the checks below do not race with it.
    store.FlushIfDirty();
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(PrefStore(dir / "blocker" / "prefs.json").GetInt("coins"), 7);
}

TEST(PrefStore, CreatesMissingDirectories) {
    ScratchDir dir;
    // Neither a nor b exists, so the save has to create both levels.
    const fs::path file = dir.path / "a" / "b" / "prefs.json";
    PrefStore store(file);
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefStore(file).GetString("k"), "v");
}

// JSON has no form for NaN or infinity. Such a value is dropped by the setter: an existing key
// keeps 0.5, and a new key is not created.
TEST(PrefStore, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    PrefStore store;
    store.SetFloat("volume", 0.5f);
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("volume", std::numeric_limits<float>::infinity());
    store.SetFloat("fresh", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("fresh"));
}

TEST(PrefStore, InMemoryStoreWorksWithoutAFile) {
    PrefStore store;
    store.SetInt("a", 1);
    // With no path there is nothing to write, yet the save counts as a success and clears the
    // dirty mark, so callers need no special case.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.File().empty());
}

TEST(PrefStore, ToJsonListsEveryKeyWithShortFloats) {
    PrefStore store;
    store.SetInt("i", 1);
    store.SetFloat("f", 0.1f);
    store.SetFloat("g", 2.f);
    store.SetString("s", "省");
    // 0.1f is written in its shortest form rather than as the widened double, and 2.f keeps its
    // ".0" so that it stays a float.
    EXPECT_EQ(store.ToJson().dump(), R"({"i":1,"f":0.1,"g":2.0,"s":"省"})");
}

TEST(PrefStore, InvalidUtf8InAStringIsSavedReplacedNotFatal) {
    ScratchDir dir;
    PrefStore store(dir / "prefs.json");
    // The byte 0xFF cannot occur in UTF-8. The literal is split because "\xffb" would be read as
    // one hex escape that swallows the b.
    store.SetString("bad", "a\xff"
                           "b");
    store.SetInt("after", 1);
    ASSERT_TRUE(store.Save());
    PrefStore reread(dir / "prefs.json");
    // The bad byte comes back as U+FFFD, the replacement character, which is EF BF BD in UTF-8.
    // The letters around it and the key saved after it are unharmed.
    EXPECT_EQ(reread.GetString("bad"), "a\xEF\xBF\xBD"
                                       "b");
    EXPECT_EQ(reread.GetInt("after"), 1);
}

// Whatever stands at the store's name that is not a regular file of a sane size is set aside and the
// game starts from defaults: it never aborts, blocks or reads without end.
TEST(PrefStore, SomethingElseThanAFileAtTheStoreIsSetAside) {
    struct Case {
        const char* what;
        // Puts the odd object at the store's path. It returns void because ASSERT_EQ needs that; a
        // failed assertion leaves just the lambda, not the test.
        std::function<void(const fs::path&)> make;
    };
    // Each of these would trip a plain open and read: a directory has no text, opening a FIFO for
    // reading waits for a writer, and /dev/zero has no end.
    const Case cases[] = {
        {"a directory", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a file beyond the size a store can have",
         [](const fs::path& f) {
             // Starts as valid JSON and is then stretched to one byte over the limit.
             WriteFile(f, "{}");
             fs::resize_file(f, PrefStore::MaxFileBytes + 1); // sparse: costs no disk
         }},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        const fs::path file = dir / "prefs.json";
        c.make(file);
        // The constructor has to return at all here; a reader that opened the FIFO or followed the
        // link to its end would hang the test.
        PrefStore store(file);
        EXPECT_TRUE(store.Entries().empty()) << c.what;
        EXPECT_EQ(SetAsideFiles(dir.path).size(), 1u) << c.what;
        // With the object moved away, the name is free for an ordinary file and the store works as
        // usual.
        store.SetInt("score", 3);
        ASSERT_TRUE(store.Save()) << c.what;
        EXPECT_EQ(PrefStore(file).GetInt("score"), 3) << c.what;
    }
}

TEST(PrefStore, ALinkToARegularFileIsReadThroughAndReplacedByTheSave) {
    ScratchDir dir;
    WriteFile(dir / "real.json", R"({"level": 6})");
    fs::create_symlink(dir / "real.json", dir / "prefs.json");
    PrefStore store(dir / "prefs.json");
    EXPECT_EQ(store.GetInt("level"), 6);
    store.SetInt("level", 7);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(dir / "real.json"), R"({"level": 6})") << "the save replaces the link, not its target";
    // After the save prefs.json is a file of its own holding 7, while real.json still holds 6.
    EXPECT_EQ(PrefStore(dir / "prefs.json").GetInt("level"), 7);
}

// A link planted where a save puts its temporary file must not make the save write through it.
TEST(PrefStore, ASaveNeverWritesThroughALinkBesideTheStore) {
    ScratchDir dir;
    const fs::path outside = dir / "outside.txt";
    WriteFile(outside, "keep me");
    const fs::path file = dir / "prefs.json";
    // Plants links under several names a temporary file could have, all leading to the same
    // outside file. Writing through any of them would change its text.
    for (const char* name : {"prefs.json.tmp", "prefs.json.tmp-1", "prefs.json.new"})
        fs::create_symlink(outside, dir / name);
    PrefStore store(file);
    store.SetString("name", "player");
    ASSERT_TRUE(store.Save());
    // A second save with a new value repeats the check after the first one has already dealt with
    // the planted links.
    store.SetInt("round", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_EQ(PrefStore(file).GetInt("round"), 2);
    // The planted prefs.json.tmp-1 matches this prefix too, so the test passes only if that link
    // is gone along with the saves' own temporary files.
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.json.tmp-"))
            << entry.path() << " is left behind";
}

// The keys of a big store come out once each and in order (the automation's "prefs" answer).
TEST(PrefStore, ToJsonOfManyKeysKeepsEveryKeyInOrder) {
    PrefStore store;
    constexpr int n = 20000;
    for (int i = 0; i < n; ++i) store.SetInt("k" + std::to_string(i), i);
    nlohmann::ordered_json doc = store.ToJson();
    // The count catches lost or doubled keys before the loop compares the order one by one.
    ASSERT_EQ(doc.size(), static_cast<std::size_t>(n));
    int expected = 0;
    for (const auto& [key, value] : doc.items()) {
        ASSERT_EQ(key, "k" + std::to_string(expected));
        ASSERT_EQ(value.get<int>(), expected);
        ++expected;
    }
    EXPECT_EQ(doc["k123"].get<int>(), 123); // found by key too
}

// What the file reader makes of hostile text: never more than the top-level scalars.
TEST(PrefStore, ParseKeepsTopLevelScalarsOfAnyText) {
    // This is valid JSON, but nested 100000 levels deep, enough to exhaust the stack of a parser
    // that calls itself for each level. The scalars before and after it show that reading goes on
    // past the skipped part.
    const std::string deep =
        "{\"a\": 1, \"deep\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"b\": \"x\"}";
    PrefStore::Parsed parsed = PrefStore::Parse(deep);
    EXPECT_TRUE(parsed.problem.empty());
    ASSERT_EQ(parsed.entries.size(), 2u);
    // A skipped key is reported by name and is no problem in itself; problem stays empty because
    // the text as a whole is well formed.
    EXPECT_EQ(parsed.ignored, std::vector<std::string>{"deep"});

    // Unclosed nesting of the same depth must be reported as a problem, not crash the reader.
    EXPECT_FALSE(PrefStore::Parse(std::string(100000, '{')).problem.empty());
    // Text after the closing brace makes the whole input unusable, even though the object before
    // it is complete.
    EXPECT_FALSE(PrefStore::Parse("{\"a\":1} junk").problem.empty());
}

} // namespace
