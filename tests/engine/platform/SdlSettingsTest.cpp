/*
 * Checks that changing an SDL hint through SdlSettings waits for readers on other threads, and
 * that a default gives way to a value already set.
 */
#include "engine/platform/SdlSettings.h"

#include <atomic>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Engine::SdlSettings;

constexpr const char* kName = "PLINTOR_TEST_SETTING";

TEST(SdlSettings, AChangeWaitsUntilNoThreadReadsTheSettings) {
    ASSERT_TRUE(SdlSettings::Set(kName, "before"));
    std::atomic<bool> changed{false};
    std::thread writer;
    {
        SdlSettings::Reader reading; // as the sound system's opening thread holds one
        EXPECT_TRUE(SdlSettings::BeingRead());
        writer = std::thread([&] {
            SdlSettings::Set(kName, "after");
            changed = true;
        });
        // However long the writer has had, it has not changed the setting under the reader.
        for (int i = 0; i < 1000 && !changed; ++i) std::this_thread::yield();
        // Not an ASSERT: returning here would destroy a thread not yet joined, which ends the
        // program.
        EXPECT_FALSE(changed);
        EXPECT_STREQ(SDL_GetHint(kName), "before");
    }
    // Joined only after the reader's scope has closed; inside it, the writer would wait for the
    // reader and the reader for the writer.
    writer.join();
    EXPECT_TRUE(changed);
    EXPECT_STREQ(SDL_GetHint(kName), "after");
    EXPECT_FALSE(SdlSettings::BeingRead());
}

TEST(SdlSettings, ADefaultLeavesAValueSomebodySet) {
    ASSERT_TRUE(SdlSettings::Set(kName, "mine"));
    EXPECT_TRUE(SdlSettings::SetDefault(kName, "default"));
    EXPECT_STREQ(SDL_GetHint(kName), "mine");
    // Clears the hint, so the same default now takes effect.
    SDL_ResetHint(kName);
    EXPECT_TRUE(SdlSettings::SetDefault(kName, "default"));
    EXPECT_STREQ(SDL_GetHint(kName), "default");
}

} // namespace
