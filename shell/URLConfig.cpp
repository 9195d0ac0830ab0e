/*
 * Fills a URLConfig from a settings asset, once per run through Get or afresh on each call of
 * Load. A missing asset, or one that is not an object, gives the defaults.
 */
#include "shell/URLConfig.h"

#include "engine/assets/Resources.h"

#include <spdlog/spdlog.h>

const URLConfig& URLConfig::Get() {
    static const URLConfig config = Load("config/URLConfig");
    return config;
}

URLConfig URLConfig::Load(const std::string& path) {
    URLConfig config;
    auto asset = Engine::Resources::LoadSettings(path);
    if (!asset || !asset->data().is_object()) {
        spdlog::warn("{}: no shell settings; the policy pages and the client id are empty", path);
        return config;
    }
    config.userAgreement = asset->Value<std::string>("userAgreement", "");
    config.userPrivacy = asset->Value<std::string>("userPrivacy", "");
    config.clientId_taptap = asset->Value<std::string>("clientId_taptap", "");
    // The member's own value is the fallback, so an asset without the key keeps type 1.
    config.type = asset->Value<int>("type", config.type);
    config.gameName = asset->Value<std::string>("gameName", config.gameName);
    config.colorId = asset->Value<int>("colorId", config.colorId);
    const auto& data = asset->data();
    if (auto it = data.find("gameIntro"); it != data.end()) {
        if (it->is_string()) {
            config.gameIntro = it->get<std::string>();
        } else if (it->is_array()) {
            for (const auto& line : *it) {
                if (!line.is_string()) continue;
                // The line feed goes before a line, not after: "a", "b" become "a\nb". Empty
                // strings at the front add nothing.
                if (!config.gameIntro.empty()) config.gameIntro += '\n';
                config.gameIntro += line.get<std::string>();
            }
        }
    }
    return config;
}
