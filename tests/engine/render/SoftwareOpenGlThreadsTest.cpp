/*
 * Checks how many threads software OpenGL gets for a picture size and core count, and that a count
 * already in the environment wins over the computed one.
 */
#include "engine/render/SoftwareOpenGlThreads.h"
#include "tests/support/EnvVar.h"

#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

using Engine::SoftwareOpenGlThreads;
using TestSupport::EnvVar;

TEST(SoftwareOpenGlThreads, OneThreadPerThreeHundredThousandPixelsWithinTheCores) {
    struct Case {
        int width, height, cores, threads;
    };
    // The division rounds up: 600 x 500 is exactly 300000 pixels and takes one thread, one more
    // row takes two. No cores or no pixels still give one, and 100000 squared exceeds a 32-bit
    // int.
    for (const Case c : {Case{540, 960, 16, 2}, Case{1080, 1920, 16, 7}, Case{135, 240, 16, 1},
                         Case{600, 500, 16, 1}, Case{600, 501, 16, 2}, Case{2160, 3840, 4, 4},
                         Case{1080, 1920, 0, 1}, Case{0, -5, 16, 1}, Case{100000, 100000, 16, 16}})
        EXPECT_EQ(SoftwareOpenGlThreads::For(c.width, c.height, c.cores), c.threads)
            << c.width << " x " << c.height << " on " << c.cores;
}

TEST(SoftwareOpenGlThreads, SetsTheCountOnlyWhereNobodyHas) {
    {
        EnvVar user("LP_NUM_THREADS", "5");
        EXPECT_EQ(SoftwareOpenGlThreads::SetDefault(540, 960), 0);
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "5");
    }
    EnvVar none("LP_NUM_THREADS", nullptr);
    // hardware_concurrency() may return 0, which For turns into one thread.
    const int expected =
        SoftwareOpenGlThreads::For(540, 960, static_cast<int>(std::thread::hardware_concurrency()));
    EXPECT_EQ(SoftwareOpenGlThreads::SetDefault(540, 960), expected);
    // Stops here on null, which the string comparison below must not get.
    ASSERT_TRUE(std::getenv("LP_NUM_THREADS"));
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), std::to_string(expected));
}
