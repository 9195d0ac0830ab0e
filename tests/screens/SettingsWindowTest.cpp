#include "content/SettingsBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"
#include "screens/UiSetting.h"
#include "tests/screens/ScreenWorld.h"
#include "widgets/UISwitchChild.h"

using namespace Block;

namespace {

class SettingsWindow : public ScreenTest::ScreenWorld {
protected:
    UiSetting& Open() {
        UiSetting* setting = Content::OpenSettings();
        EXPECT_NE(setting, nullptr);
        world.Advance(0.5f);
        return *setting;
    }
    void Press(UiSetting& setting, const char* name) {
        Engine::GameObject* button = setting.gameObject().FindDeep(name);
        ASSERT_NE(button, nullptr) << name;
        Tap(*button);
    }
};

// Sound off in the store: the window shows it off; one press switches it on and stores it.
TEST_F(SettingsWindow, TheSwitchesShowAndStoreTheAudioManagersState) {
    NoxUtils::AudioManager::Instance().SetSoundOpen(false);
    UiSetting& setting = Open();
    EXPECT_EQ(setting.scSound->index(), 1);
    EXPECT_EQ(setting.scMusic->index(), 0);
    EXPECT_FALSE(setting.userId->activeSelf());
    Press(setting, "scSound");
    EXPECT_EQ(setting.scSound->index(), 0);
    EXPECT_TRUE(NoxUtils::AudioManager::Instance().canPlaySound);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_can_play_sound", -1), 1);

    // Closing with the music off leaves the music muted.
    Press(setting, "scMusic");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_can_play_music", -1), 0);
    Press(setting, "closeBtn");
    world.Advance(0.5f);
    EXPECT_FALSE(setting.gameObject().activeSelf());
    Engine::AudioSource* music = NoxUtils::AudioManager::Instance().curAudioBGM.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->mute());
}

// Five presses of the header within a second count 5; a second after the first they are gone.
TEST_F(SettingsWindow, TheHeaderCountsPressesWithinASecond) {
    UiSetting& setting = Open();
    for (int i = 0; i < 5; ++i) Press(setting, "btnHeader");
    EXPECT_EQ(setting.clickTimes, 5);
    world.Advance(0.9f); // the presses took ten frames
    EXPECT_EQ(setting.clickTimes, 0);
    Press(setting, "btnHeader");
    EXPECT_EQ(setting.clickTimes, 1);
}

} // namespace
