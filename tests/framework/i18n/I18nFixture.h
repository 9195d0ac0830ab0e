#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/csv/CsvHelper.h"
#include "framework/i18n/I18N.h"

namespace I18nTesting {

// A world of its own for each test: a fresh runtime (so a fresh I18N), resources from a scratch folder,
// an empty in-memory preference store, an empty CSV registry and a device language the test chooses.
class I18nFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plintor-i18n-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        if (const char* lang = std::getenv("LANGUAGE")) m_SavedLanguage = lang;
        Engine::Resources::SetRoots({m_Dir});
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::DeleteAll();
        NoxUtils::EasyCSV::CsvHelper::Clear();
        NoxUtils::EasyCSV::CsvHelper::Init(',');
        NoxUtils::I18n::I18N::ClearLanguageOverride();
        NoxUtils::I18n::I18N::SetDevelopmentBuild(false);
        SetDeviceLanguage("en_US.UTF-8");
        m_Runtime = std::make_unique<Engine::Runtime>();
    }

    void TearDown() override {
        m_Runtime.reset();
        Engine::Resources::ResetRoots();
        Engine::PlayerPrefs::DeleteAll();
        NoxUtils::EasyCSV::CsvHelper::Clear();
        NoxUtils::I18n::I18N::ClearLanguageOverride();
        if (m_SavedLanguage)
            setenv("LANGUAGE", m_SavedLanguage->c_str(), 1);
        else
            unsetenv("LANGUAGE");
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

    void SetDeviceLanguage(const char* locale) { setenv("LANGUAGE", locale, 1); }

    void WriteFile(const std::string& relative, const std::string& text) {
        const auto path = m_Dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        Engine::Resources::UnloadAll();
    }

    // The settings asset, with the fields given as JSON members ("\"langSave\": true").
    void WriteConfig(const std::string& members) { WriteFile("config/I18nConfig.json", "{" + members + "}"); }

    // A new world: the next I18N::Instance() starts the service again (the stored values stay).
    void Restart() {
        m_Runtime.reset();
        NoxUtils::EasyCSV::CsvHelper::Clear();
        m_Runtime = std::make_unique<Engine::Runtime>();
    }

    NoxUtils::I18n::I18N& Service() { return NoxUtils::I18n::I18N::Instance(); }
    Engine::Runtime& runtime() { return *m_Runtime; }
    const std::filesystem::path& dir() const { return m_Dir; }

private:
    std::filesystem::path m_Dir;
    std::optional<std::string> m_SavedLanguage;
    std::unique_ptr<Engine::Runtime> m_Runtime;
};

} // namespace I18nTesting
