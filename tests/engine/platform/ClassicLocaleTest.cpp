// A thread that keeps the C locale reads and writes numbers the C way while the process runs in
// a locale with a decimal comma (SDL's video start switches to the user's locale for a moment).
#include "engine/platform/ClassicLocale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct Numbers {
    std::string written; // 0.5 as std::to_string writes it
    double read = 0;     // "0.25" as strtod reads it
    std::string after;   // 0.5 written again once the ClassicLocale is gone
};

Numbers OnAThread(bool classic) {
    Numbers n;
    std::thread([&] {
        {
            std::optional<Engine::ClassicLocale> numbers;
            if (classic) numbers.emplace();
            n.written = std::to_string(0.5);
            n.read = std::strtod("0.25", nullptr);
        }
        n.after = std::to_string(0.5);
    }).join();
    return n;
}

TEST(ClassicLocale, AThreadKeepsTheCWayWithNumbersWhateverTheProcessLocale) {
    // A German locale made for the test: the machine need not have one installed.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("plintor-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string make =
        "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0 || !std::filesystem::exists(dir / "de_DE.UTF-8")) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "localedef cannot make a locale with a decimal comma here";
    }
    setenv("LOCPATH", dir.c_str(), 1);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const Numbers plain = OnAThread(false);
    const Numbers classic = OnAThread(true);
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(german);
    ASSERT_EQ(plain.written, "0,500000") << "a thread follows the process's locale";
    EXPECT_EQ(plain.read, 0);
    EXPECT_EQ(classic.written, "0.500000");
    EXPECT_EQ(classic.read, 0.25);
    EXPECT_EQ(classic.after, "0,500000") << "and follows it again once its ClassicLocale is gone";
}

} // namespace
