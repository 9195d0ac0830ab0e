#pragma once
#include <string>

namespace Engine {
struct WebResult;
}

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
    std::string endpoint;  // the service's "location/ip" address
    std::string accessKey; // letters and digits; empty when none is configured
    double timeoutSeconds = 10;

    static LocationSettings Load();
    // The full request address with the key and the coordinate system, or empty (with the reason
    // logged once per call) when no usable endpoint or key is configured.
    std::string RequestUrl() const;
};

// The province code a location answer names, or 0 with the reason in `reason` when the answer is
// not a success: a failed transfer, an error text, malformed JSON, or a division code whose first
// two characters are not digits naming a province of the table.
int ProvinceCodeFromAnswer(const Engine::WebResult& result, std::string& reason);

} // namespace Block
