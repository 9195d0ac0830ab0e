/*
 * Builds the request address for a location service and reduces the service's answer to a
 * two-digit province code. Settings are layered in Read: built-in defaults first, then the asset,
 * then the environment. RequestUrl refuses an unusable configuration with an empty string.
 * ProvinceCodeFromAnswer passes the answer through a chain of checks, the last of which is the
 * province table, and reports the first one that fails.
 */
#include "ranking/LocationLookup.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/json/LimitedJson.h"
#include "engine/net/WebClient.h"
#include "ranking/StudentInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace Block {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of UTF-8 text can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A string member of an object, or empty when it is missing or not a string.
std::string Text(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return {};
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Needs "content" and its "address_detail" to be objects. Other members may be missing or of the
// wrong type and then stay empty, or 0 for the status. On false, out may already be partly filled.
bool ReadResponse(const std::string& text, ResponseBody& out) {
    nlohmann::json document = Engine::ParseLimitedJson(text);
    if (document.is_discarded() || !document.is_object()) return false;
    out.address = Text(document, "address");
    if (auto status = document.find("status"); status != document.end() && status->is_number_integer())
        out.status = status->get<int>();
    auto content = document.find("content");
    if (content == document.end() || !content->is_object()) return false;
    out.content.address = Text(*content, "address");
    auto detail = content->find("address_detail");
    if (detail == content->end() || !detail->is_object()) return false;
    Address_detail& d = out.content.address_detail;
    d.adcode = Text(*detail, "adcode");
    d.city = Text(*detail, "city");
    d.city_code = Text(*detail, "city_code");
    d.district = Text(*detail, "district");
    d.province = Text(*detail, "province");
    d.street = Text(*detail, "street");
    d.street_number = Text(*detail, "street_number");
    // Optional, unlike the address detail; a point that is not an object yields empty coordinates
    // through Text.
    if (auto point = content->find("point"); point != content->end()) {
        out.content.point.x = Text(*point, "x");
        out.content.point.y = Text(*point, "y");
    }
    return true;
}

// The key is put into the address without escaping, so a character such as '&' or '#' would change
// the request's meaning.
bool IsKeyText(std::string_view key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

} // namespace

LocationSettings LocationSettings::Load() {
    auto asset = Engine::Resources::LoadSettings("config/LocationConfig");
    return Read(asset.get());
}

namespace {

bool SaneTimeout(double seconds) {
    return std::isfinite(seconds) && seconds > 0 && seconds <= LocationSettings::kMaxTimeoutSeconds;
}

// The value in `used` is the one still in force: if the asset gave 20 and the environment variable
// is "abc", 20 s stays, not the default.
void WarnTimeout(const std::string& where, const std::string& value, double used) {
    spdlog::warn("{} '{}' is not a number of seconds above 0 and at most {}; {} s is used", where, value,
                 LocationSettings::kMaxTimeoutSeconds, used);
}

} // namespace

LocationSettings LocationSettings::Read(const Engine::SettingsAsset* asset) {
    LocationSettings settings;
    if (asset) {
        settings.endpoint = asset->Value<std::string>("endpoint", settings.endpoint);
        settings.accessKey = asset->Value<std::string>("accessKey", settings.accessKey);
        // Read from the raw JSON so that a value of the wrong type can be quoted in the warning.
        if (asset->data().is_object() && asset->data().contains("timeoutSeconds")) {
            const nlohmann::json& value = asset->data()["timeoutSeconds"];
            if (value.is_number() && SaneTimeout(value.get<double>()))
                settings.timeoutSeconds = value.get<double>();
            else
                WarnTimeout("the location setting \"timeoutSeconds\" of " + asset->name(), value.dump(),
                            settings.timeoutSeconds);
        }
    }
    // A variable that is set but empty still overrides the asset; RequestUrl then skips the
    // lookup.
    if (const char* url = std::getenv("PLINTOR_LOCATION_URL")) settings.endpoint = url;
    if (const char* key = std::getenv("PLINTOR_LOCATION_KEY")) settings.accessKey = key;
    if (const char* timeout = std::getenv("PLINTOR_LOCATION_TIMEOUT")) {
        char* end = nullptr;
        double seconds = std::strtod(timeout, &end);
        // The first test refuses text with no number at all, the second refuses trailing
        // characters, such as the "s" of "10s".
        if (end != timeout && *end == '\0' && SaneTimeout(seconds))
            settings.timeoutSeconds = seconds;
        else
            WarnTimeout("PLINTOR_LOCATION_TIMEOUT", timeout, settings.timeoutSeconds);
    }
    return settings;
}

std::string LocationSettings::RequestUrl() const {
    if (accessKey.empty() || endpoint.empty()) {
        spdlog::info("province lookup skipped: no location service {} is configured",
                     endpoint.empty() ? "address" : "access key");
        return {};
    }
    if (!IsKeyText(accessKey)) {
        spdlog::warn("province lookup skipped: the configured access key is not letters and digits");
        return {};
    }
    // An endpoint that already carries a query is extended with '&'; otherwise '?' starts one.
    char joint = endpoint.find('?') == std::string::npos ? '?' : '&';
    return endpoint + joint + "ak=" + accessKey + "&coor=bd09ll";
}

// Writes `reason` on failure only; on success it keeps whatever the caller had in it.
int ProvinceCodeFromAnswer(const Engine::WebResult& result, std::string& reason) {
    if (!result.ok) {
        reason = result.error.empty() ? "the request failed" : result.error;
        return 0;
    }
    // Checked before the body is copied to lower case and parsed, so an oversized answer costs
    // neither.
    if (result.body.size() > LocationSettings::kMaxAnswerBytes) {
        reason = "the answer is larger than " + std::to_string(LocationSettings::kMaxAnswerBytes) + " bytes";
        return 0;
    }
    // Matches the word anywhere in the body and in any letter case, before the JSON is looked at.
    if (Lower(result.body).find("error") != std::string::npos) {
        reason = "the answer reports an error";
        return 0;
    }
    ResponseBody body;
    if (!ReadResponse(result.body, body)) {
        reason = "the answer is not a location document";
        return 0;
    }
    const std::string& adcode = body.content.address_detail.adcode;
    // The length test comes first, since the two characters after it are read by index.
    if (adcode.size() < 2 || !std::isdigit(static_cast<unsigned char>(adcode[0])) ||
        !std::isdigit(static_cast<unsigned char>(adcode[1]))) {
        reason = "the answer's division code does not begin with two digits";
        return 0;
    }
    // For "440300" this gives 4 * 10 + 4 = 44, which is in the province table; the remaining
    // digits are ignored.
    int code = (adcode[0] - '0') * 10 + (adcode[1] - '0');
    // Two digits are not enough: "99" is refused here. The table has no entry 0, so a returned 0
    // can only mean failure.
    if (!ProvinceName(code)) {
        reason = "the answer's division code names no province (" + std::to_string(code) + ")";
        return 0;
    }
    return code;
}

} // namespace Block
