/*
 * Checks how the location time-out is chosen and how an answer becomes a province code. An
 * environment variable takes precedence over the settings asset, and a refused value falls back to
 * the next source, ending at the default. The answer test hands a WebResult straight to the
 * parser, so no request is sent.
 */
#include "ranking/LocationLookup.h"

#include "engine/assets/SettingsAsset.h"
#include "engine/net/WebClient.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

using Block::LocationSettings;

// Sets PLINTOR_LOCATION_TIMEOUT for one scope.
struct TimeoutEnv {
    explicit TimeoutEnv(const char* value) { ::setenv("PLINTOR_LOCATION_TIMEOUT", value, 1); }
    ~TimeoutEnv() { ::unsetenv("PLINTOR_LOCATION_TIMEOUT"); }
};

Engine::SettingsAsset Asset(nlohmann::json timeout) {
    return Engine::SettingsAsset("LocationConfig", {{"endpoint", "https://example.test/location/ip"},
                                                    {"accessKey", ""},
                                                    {"timeoutSeconds", std::move(timeout)}});
}

// A time-out that would fire at once, never fire or overflow is refused and the default kept.
TEST(LocationSettings, OnlyASaneTimeoutIsTaken) {
    struct Case {
        nlohmann::json value;
        double used;
    };
    const double def = LocationSettings::kDefaultTimeoutSeconds;
    // 300 passes and 301 does not, so the upper bound is inclusive; the string and the null are
    // refused for their type.
    for (const Case& c : {Case{2.5, 2.5}, Case{300, 300}, Case{0, def}, Case{-1, def}, Case{1e300, def},
                          Case{301, def}, Case{"5", def}, Case{nullptr, def}}) {
        Engine::SettingsAsset asset = Asset(c.value);
        EXPECT_EQ(LocationSettings::Read(&asset).timeoutSeconds, c.used) << c.value;
    }

    struct EnvCase {
        const char* value;
        double used;
    };
    // The asset holds 4, not the default, to show that a refused environment value falls back to
    // the asset. 7s is refused whole instead of being read as 7.
    Engine::SettingsAsset asset = Asset(4);
    for (const EnvCase& c :
         {EnvCase{"0.3", 0.3}, EnvCase{"inf", 4}, EnvCase{"-inf", 4}, EnvCase{"nan", 4}, EnvCase{"1e300", 4},
          EnvCase{"0", 4}, EnvCase{"-3", 4}, EnvCase{"", 4}, EnvCase{"7s", 4}}) {
        TimeoutEnv env(c.value);
        EXPECT_EQ(LocationSettings::Read(&asset).timeoutSeconds, c.used) << c.value;
    }
    EXPECT_EQ(LocationSettings::Read(nullptr).timeoutSeconds, def);
}

TEST(LocationSettings, TheShippedSettingsAreSane) {
    LocationSettings settings = LocationSettings::Load();
    EXPECT_GT(settings.timeoutSeconds, 0);
    EXPECT_LE(settings.timeoutSeconds, LocationSettings::kMaxTimeoutSeconds);
}

// What the validation makes of answers it is handed directly: longer than the cap is refused unread.
TEST(LocationSettings, AnAnswerLongerThanTheCapIsNotRead) {
    Engine::WebResult result;
    result.ok = true;
    // The code in this body is good, so its length alone can cause the refusal.
    result.body = R"({"content": {"address_detail": {"adcode": "310115"}}, "pad": ")" +
                  std::string(LocationSettings::kMaxAnswerBytes, ' ') + "\"}";
    std::string reason;
    EXPECT_EQ(Block::ProvinceCodeFromAnswer(result, reason), 0);
    EXPECT_NE(reason.find("larger"), std::string::npos) << reason;
    result.body = R"({"content": {"address_detail": {"adcode": "310115"}}})";
    // The first two digits of the adcode name the province: 310115 gives 31.
    EXPECT_EQ(Block::ProvinceCodeFromAnswer(result, reason), 31) << reason;
}

} // namespace
