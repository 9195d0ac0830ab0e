#include "engine/storage/PrefStore.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using Engine::PrefStore;

constexpr int Keys = 300;

// Generation `gen` of a store big enough that a save takes a while: every value depends on gen, so a
// file mixing two generations cannot pass for either.
void Fill(PrefStore& store, int gen) {
    store.SetInt("gen", gen);
    for (int k = 0; k < Keys; ++k) {
        std::string key = "key" + std::to_string(k);
        store.SetString(key,
                        std::string(400, static_cast<char>('a' + gen % 26)) + std::to_string(gen * 7 + k));
        store.SetFloat("f" + key, static_cast<float>(gen) + 0.25f);
    }
}

nlohmann::ordered_json Generation(int gen) {
    PrefStore store;
    Fill(store, gen);
    return store.ToJson();
}

// Kills the child however the test ends.
struct Child {
    pid_t pid = -1;
    ~Child() { Stop(); }
    void Stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
};

// What the file holds right now: the state a crash at this instant would leave behind.
void ExpectWholeGeneration(const fs::path& file, int& lastGen, const std::string& when) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << when << ": the file is broken (" << text.size() << " bytes)";
    ASSERT_TRUE(doc["gen"].is_number_integer()) << when;
    int gen = doc["gen"].get<int>();
    ASSERT_GE(gen, lastGen) << when << ": the file went back in time";
    ASSERT_EQ(doc, Generation(gen)) << when << ": the file mixes generations";
    lastGen = gen;
}

// A child saves a big store in a loop. A process can only die between system calls, so the file seen
// while the child is stopped at a random moment is the file a kill at that moment leaves; many such
// moments are sampled cheaply, and each round ends with a real SIGKILL.
TEST(PrefStoreCrash, AProcessKilledWhileSavingLeavesTheOldOrTheNewFile) {
    struct Scratch {
        fs::path dir = fs::temp_directory_path() / ("plintor-prefs-crash-" + std::to_string(::getpid()));
        Scratch() { fs::remove_all(dir); }
        ~Scratch() { fs::remove_all(dir); }
    } scratch;
    const fs::path file = scratch.dir / "prefs.json";
    {
        PrefStore store(file);
        Fill(store, 0);
        ASSERT_TRUE(store.Save());
    }

    std::mt19937 rng(20240229);
    int lastGen = 0;
    for (int round = 0; round < 4; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        Child child;
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(ready[0]);
            PrefStore store(file);
            for (int gen = store.GetInt("gen") + 1;; ++gen) {
                Fill(store, gen);
                store.Save();
                if (ready[1] >= 0) {
                    (void)!::write(ready[1], "x", 1);
                    ::close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the saving child died on its own";
        ::close(ready[0]);
        ASSERT_GT(PrefStore(file).GetInt("gen"), lastGen) << "round " << round << ": a save was lost";

        for (int sample = 0; sample < 30; ++sample) {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
            ::kill(child.pid, SIGSTOP);
            int status = 0;
            ASSERT_EQ(::waitpid(child.pid, &status, WUNTRACED), child.pid);
            ASSERT_TRUE(WIFSTOPPED(status));
            ASSERT_NO_FATAL_FAILURE(ExpectWholeGeneration(
                file, lastGen, "round " + std::to_string(round) + " pause " + std::to_string(sample)));
            ::kill(child.pid, SIGCONT);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        child.Stop();
        ASSERT_NO_FATAL_FAILURE(
            ExpectWholeGeneration(file, lastGen, "round " + std::to_string(round) + " after the kill"));
        EXPECT_EQ(PrefStore(file).GetInt("gen"), lastGen) << "the game starts from the saved file";
    }
}

} // namespace
