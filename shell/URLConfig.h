#pragma once
#include <string>

// The shell's fixed settings, read once from the settings asset "config/URLConfig": the two
// policy pages the settings screen opens, the game's client id on the store platform, the
// withdrawal rules text ({0} is the smallest amount) and a few names. No address is kept in code:
// a missing or broken asset leaves the fields empty (the pages then do not open) with a warning.
struct URLConfig {
    std::string userAgreement;
    std::string userPrivacy;
    std::string clientId_taptap;
    std::string gameIntro; // its lines joined by line feeds
    int type = 1;
    std::string gameName = "Plintor";
    int colorId = 0;

    // The settings of this run, loaded on first use.
    static const URLConfig& Get();
    // Reads the asset at `path` (the default one when empty).
    static URLConfig Load(const std::string& path);
};
