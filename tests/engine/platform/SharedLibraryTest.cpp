/*
 * Checks the owner of a dynamically loaded library: it tries names in order, looks up functions
 * and closes the library when the last owner goes. Failures show up in three places: the return
 * value, error() and the log. The closing test asks the dynamic loader itself whether the library
 * is still mapped.
 */
#include "engine/platform/SharedLibrary.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <utility>

namespace {

using Engine::SharedLibrary;
using TestSupport::LogCapture;

constexpr const char* kMissing = "libplintor-no-such-library.so.0";

TEST(SharedLibrary, OpensTheFirstNameThatLoadsAndFindsItsFunctions) {
    LogCapture log;
    SharedLibrary sdl({kMissing, "libSDL2-2.0.so.0"});
    ASSERT_TRUE(sdl.loaded()) << sdl.error();
    EXPECT_EQ(sdl.name(), "libSDL2-2.0.so.0");
    Uint32 (*ticks)() = nullptr;
    ASSERT_TRUE(sdl.Resolve(ticks, "SDL_GetTicks"));
    EXPECT_EQ(ticks, &SDL_GetTicks) << "the library the program already uses, not a copy";
    EXPECT_EQ(sdl.error(), "");
    EXPECT_EQ(log.Text(), "") << "a name that does not load is no failure while another one does";
}

TEST(SharedLibrary, ALibraryNoNameFindsIsNotLoadedAndSaysWhatWasTried) {
    LogCapture log;
    SharedLibrary none({kMissing, "libplintor-nor-this.so"});
    EXPECT_FALSE(none.loaded());
    EXPECT_EQ(none.name(), "");
    for (const char* name : {kMissing, "libplintor-nor-this.so"}) {
        EXPECT_NE(none.error().find(name), std::string::npos) << none.error();
        EXPECT_NE(log.Text().find(name), std::string::npos) << log.Text();
    }
    EXPECT_NE(log.Text().find("warn"), std::string::npos) << log.Text();
    // Starts out non-null, so the check below proves that a failed Resolve clears the pointer
    // rather than leaving it alone.
    void (*f)() = &SDL_Quit;
    EXPECT_FALSE(none.Resolve(f, "SDL_Quit"));
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(SharedLibrary(std::vector<std::string>{}).loaded());
}

TEST(SharedLibrary, AMissingFunctionIsAnErrorNamingTheLibraryAndTheFunction) {
    SharedLibrary sdl({"libSDL2-2.0.so.0"});
    ASSERT_TRUE(sdl.loaded());
    // Capturing starts after the load, so the text checked below comes from Resolve alone.
    LogCapture log;
    void (*f)() = &SDL_Quit;
    EXPECT_FALSE(sdl.Resolve(f, "SDL_PlintorNoSuchFunction"));
    EXPECT_EQ(f, nullptr);
    for (const std::string& text : {sdl.error(), log.Text()}) {
        EXPECT_NE(text.find("libSDL2-2.0.so.0"), std::string::npos) << text;
        EXPECT_NE(text.find("SDL_PlintorNoSuchFunction"), std::string::npos) << text;
    }
    EXPECT_NE(log.Text().find("error"), std::string::npos) << log.Text();
    EXPECT_TRUE(sdl.Find("SDL_Quit")) << "the library stays usable";
}

// Whether the process has the library mapped, without loading it.
bool Mapped(const char* name) {
    // RTLD_NOLOAD gives a handle only if the library is already there, but that handle counts as a
    // reference. Without the dlclose this check would itself keep the library mapped.
    void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(SharedLibrary, TheLastOwnerClosesTheLibrary) {
    constexpr const char* kName = "libcurl.so.4"; // installed with the web client's header
    // Another user in the process would keep the library mapped after the last owner here closed
    // it.
    if (Mapped(kName)) GTEST_SKIP() << kName << " is in use by this process already";
    {
        SharedLibrary first({kName});
        ASSERT_TRUE(first.loaded()) << first.error();
        EXPECT_TRUE(Mapped(kName));
        SharedLibrary moved(std::move(first));
        // Reading a moved-from object is deliberate: it must report that it holds nothing.
        EXPECT_FALSE(first.loaded());
        SharedLibrary kept;
        kept = std::move(moved);
        EXPECT_TRUE(kept.loaded());
        EXPECT_EQ(kept.name(), kName);
        first = SharedLibrary(); // the moved-from one owns nothing to close
        EXPECT_TRUE(Mapped(kName));
    }
    EXPECT_FALSE(Mapped(kName));

    // The temporary owner is gone at the end of this statement. The library then stays mapped for
    // the life of the process, so this step has to come last.
    SharedLibrary({kName}).KeepLoaded();
    EXPECT_TRUE(Mapped(kName)) << "one that is to stay stays after its owner has gone";
}

} // namespace
