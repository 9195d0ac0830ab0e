#pragma once
#include <cstddef>
#include <string>

namespace Engine {
class SettingsAsset;
struct WebResult;
} // namespace Engine

namespace Block {

// The answer of the IP-location service, as far as the game reads it. Members the game does not
// use may be missing.
struct Address_detail {
    std::string adcode; // administrative division code; its first two digits are the province
    std::string city;
    std::string city_code;
    std::string district;
    std::string province;
    std::string street;
    std::string street_number;
};
struct Point {
    std::string x;
    std::string y;
};
struct Content {
    std::string address;
    Address_detail address_detail;
    Point point;
};
struct ResponseBody {
    std::string address;
    Content content;
    int status = 0;
};

// Where the location service is and how long a lookup may take: the settings asset
// "config/LocationConfig" ({"endpoint", "accessKey", "timeoutSeconds"}), each field overridden by
// the environment variables PLINTOR_LOCATION_URL, PLINTOR_LOCATION_KEY and PLINTOR_LOCATION_TIMEOUT.
struct LocationSettings {
    static constexpr double kDefaultTimeoutSeconds = 10;
    static constexpr double kMaxTimeoutSeconds = 300;
    // A real answer is a few hundred bytes; a longer one is refused unread.
    static constexpr std::size_t kMaxAnswerBytes = 16 * 1024;

    std::string endpoint;  // the service's "location/ip" address
    std::string accessKey; // letters and digits; empty when none is configured
    // More than 0 and at most kMaxTimeoutSeconds: a value outside that (0, a negative, NaN, an
    // infinity, an absurd number, text) is refused with a warning and the default kept.
    double timeoutSeconds = kDefaultTimeoutSeconds;

    static LocationSettings Load(); // Read of the game's settings asset and the environment
    // The settings of `asset` (null: none), each overridden by its environment variable when set.
    static LocationSettings Read(const Engine::SettingsAsset* asset);
    // The full request address with the key and the coordinate system, or empty (with the reason
    // logged once per call) when no usable endpoint or key is configured.
    std::string RequestUrl() const;
};

// The province code a location answer names, or 0 with the reason in `reason` when the answer is
// not a success: a failed transfer, an error text, malformed JSON, or a division code whose first
// two characters are not digits naming a province of the table.
int ProvinceCodeFromAnswer(const Engine::WebResult& result, std::string& reason);

} // namespace Block
