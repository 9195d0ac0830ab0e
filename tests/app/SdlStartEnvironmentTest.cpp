// The variables set for SDL's start: only where the user set none, the bus one only where no
// bus can be reached, and gone again once SDL is up.
#include "app/SdlStartEnvironment.h"
#include "PlintorProcess.h"
#include "tests/support/EnvVar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

using App::SdlStartEnvironment;
using TestSupport::EnvVar;

namespace {

std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

TEST(SdlStartEnvironment, SetsOnlyWhatTheUserLeftUnsetAndTakesItBackAfterTheStart) {
    AppTest::ScratchDir withBus, withoutBus;
    std::ofstream(withBus / "bus") << ""; // stands for the user's bus socket
    struct Case {
        const char* what;
        const char* busAddress;  // DBUS_SESSION_BUS_ADDRESS before
        const char* runtimeDir;  // XDG_RUNTIME_DIR before
        const char* composeFile; // XCOMPOSEFILE before
        std::optional<std::string> busDuring, composeDuring;
    };
    const std::string busDir = withBus.path().string(), emptyDir = withoutBus.path().string();
    const Case cases[] = {
        {"nothing set, no bus", nullptr, emptyDir.c_str(), nullptr, "disabled:", "/dev/null"},
        {"no runtime folder", nullptr, nullptr, nullptr, "disabled:", "/dev/null"},
        {"a bus socket in the runtime folder", nullptr, busDir.c_str(), nullptr, std::nullopt, "/dev/null"},
        {"the user's bus address", "unix:path=/x", emptyDir.c_str(), nullptr, "unix:path=/x", "/dev/null"},
        {"the user's compose file", nullptr, emptyDir.c_str(), "/home/me/.XCompose",
         "disabled:", "/home/me/.XCompose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvVar bus("DBUS_SESSION_BUS_ADDRESS", c.busAddress), runtime("XDG_RUNTIME_DIR", c.runtimeDir),
            compose("XCOMPOSEFILE", c.composeFile);
        {
            SdlStartEnvironment start;
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.busDuring);
            EXPECT_EQ(Get("XCOMPOSEFILE"), c.composeDuring);
            start.Restore();
            // What the user had, and nothing of ours, for whatever starts afterwards.
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"),
                      c.busAddress ? std::optional<std::string>(c.busAddress) : std::nullopt);
            EXPECT_EQ(Get("XCOMPOSEFILE"),
                      c.composeFile ? std::optional<std::string>(c.composeFile) : std::nullopt);
        }
    }
}
