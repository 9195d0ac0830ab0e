/*
 * Drives AudioManager through its public calls and compares the requests that reach the null
 * device, in order and as text. Effects share one source and can be held back by the windows in
 * cacheTags and intervalTags, while music runs one piece at a time on a looping source. Each
 * Heard() covers just the time since the previous one, so moving or dropping such a call changes
 * what the next expectation sees. Delays, windows and fades progress when a test advances the
 * runtime, and the switches and volumes are also checked in the preference store.
 */
#include "framework/audio/AudioManager.h"

#include "AudioFixture.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/audio/AudioSourceCtrl.h"
#include "framework/audio/E_AudioType.h"

#include <gmock/gmock.h>

using namespace AudioTesting;
using NoxUtils::AudioManager;
using NoxUtils::E_AudioType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

namespace {

class AudioManagerTest : public AudioFixture {
protected:
    // Looked up on every use instead of being kept, because Restart() destroys the manager and a
    // stored reference would dangle.
    AudioManager& audio() { return AudioManager::Instance(); }
    Engine::AudioSource& music() { return *audio().curAudioBGM; }
    // Takes the length from the real clip, so the tests do not depend on fixed durations. The name
    // must exist in the effect folder, as the result is used unchecked.
    float ClipLength(std::string_view name) {
        return Engine::Resources::LoadAudio("audio/se/" + std::string(name))->length();
    }
};

TEST_F(AudioManagerTest, LivesOnItsOwnObjectWithAnEffectSourceThenALoopingMusicSource) {
    AudioManager& a = audio();
    EXPECT_EQ(a.gameObject().name(), "[AudioManager]");
    auto sources = a.gameObject().GetComponents<Engine::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], a.curAudioSE.Get());
    EXPECT_EQ(sources[1], a.curAudioBGM.Get());
    EXPECT_FALSE(sources[0]->loop());
    EXPECT_TRUE(sources[1]->loop());
    // With an empty preference store both switches start on.
    EXPECT_TRUE(a.canPlaySound);
    EXPECT_TRUE(a.canPlayMusic);
    EXPECT_TRUE(Heard().empty()) << "no music until PlayBGM";
}

TEST_F(AudioManagerTest, PlaysEffectsFromTheEffectFolderAndMusicFromTheMusicFolder) {
    // The constants are clip names, so E_Click1 reaches the device as "e_click".
    audio().Play(E_AudioType::E_Click1, 0.5f, false);
    audio().Play(E_AudioType::E_Blockput1, 2, false); // board effects play at volume 2
    audio().Play("btn_click", 1, false);              // a literal name works too
    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    EXPECT_EQ(Heard(), (Strings{"play e_click 0.50 once", "play e_blockPut 2.00 once",
                                "play btn_click 1.00 once", "play e_music_game 1.00 loop"}));
    EXPECT_EQ(audio().curMusicName, "e_music_game");
    EXPECT_TRUE(audio().IsPlayingSE());

    audio().PlayBGM(E_AudioType::E_BGM2, 1, false, 0.5f);
    EXPECT_EQ(Heard(), (Strings{"stop e_music_game", "play e_BGM2 1.00 loop"})) << "one piece at a time";

    // A music name is no effect, and an effect name is no music.
    audio().Play(E_AudioType::E_BGM1, 1, false);
    // The running piece is stopped before the new one is looked up, so the failed lookup leaves a
    // lone stop. The requested name is recorded all the same.
    audio().PlayBGM(E_AudioType::E_Click1, 1, false, 0.5f);
    EXPECT_EQ(Heard(), (Strings{"stop e_BGM2"}));
    EXPECT_EQ(audio().curMusicName, "e_click");
}

TEST_F(AudioManagerTest, AMissingSoundLogsAWarningAndPlaysNothing) {
    // The type of the third argument selects the call: a bool says whether the effect is
    // once-only, a float gives an interval in seconds.
    audio().Play("e_no_such_sound", 1, false);
    audio().Play("e_no_such_sound", 1, 0.5f);
    audio().Play("e_no_such_sound", 1, true);
    EXPECT_TRUE(Heard().empty());
    // A failed load must not open a window, or the name would count as playing although nothing
    // sounds.
    EXPECT_TRUE(audio().cacheTags().empty());
    EXPECT_TRUE(audio().intervalTags().empty());
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 3u) << "one line per failure";
    EXPECT_EQ(warnings[0], "Audio Loaded Failed:e_no_such_sound");

    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    audio().PlayBGM("no_such_music", 1, false, 0.5f);
    EXPECT_EQ(Heard(), (Strings{"play e_music_game 1.00 loop", "stop e_music_game"})) << "silence";
    EXPECT_EQ(audio().curMusicName, "no_such_music");
    // The old clip is removed too, so the source does not hold on to the piece before.
    EXPECT_EQ(music().clip(), nullptr);
}

TEST_F(AudioManagerTest, TheSoundSwitchRefusesEffectsSilencesThemAndIsStored) {
    audio().Play(E_AudioType::E_GameWin, 1, false);
    // Stands for a source placed in a scene; AudioSourceCtrl is what makes it follow the sound
    // switch.
    Engine::Ref<Engine::GameObject> speaker = &Engine::GameObject::Create("Speaker");
    auto& placed = speaker->AddComponent<Engine::AudioSource>();
    speaker->AddComponent<NoxUtils::AudioSourceCtrl>();
    // Discards the start of the effect, so the next check sees just what the switch causes.
    Heard();

    audio().SetSoundOpen(false);
    EXPECT_EQ(Heard(), (Strings{"stop e_gameWin"})) << "what sounds is silenced";
    EXPECT_FALSE(audio().IsPlayingSE());
    // The fallback passed here is the opposite of the expected value, so a key that was never
    // stored fails the check. The other switch checks do the same.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_can_play_sound", 1), 0);
    EXPECT_TRUE(NoxUtils::AudioSourceCtrl::IsMuteAll);
    EXPECT_TRUE(placed.mute()) << "sources in scenes follow the switch";

    // Tries the once-only, interval, delayed and point calls while the switch is off.
    audio().Play(E_AudioType::E_Click1, 1, true);
    audio().Play(E_AudioType::E_Click1, 1, 0.3f);
    audio().DelayPlay(0.1f, E_AudioType::E_Click1, 1);
    audio().PlayAtPoint(E_AudioType::E_Click1, {10, 20, 0});
    // Twenty frames are a third of a second, well past the 0.1 s delay, so a delayed play that
    // slipped through would be heard.
    Frames(20);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(audio().cacheTags().empty()) << "a refused play enters no window";
    EXPECT_TRUE(audio().intervalTags().empty());

    audio().SetSoundOpen(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_can_play_sound", 0), 1);
    EXPECT_FALSE(placed.mute());
    // Only this new play is heard; the refused ones are not made up for.
    audio().Play(E_AudioType::E_Click1, 1, false);
    EXPECT_EQ(Heard(), (Strings{"play e_click 1.00 once"}));
}

TEST_F(AudioManagerTest, TheMusicSwitchMutesTheMusicAndNeverMutesAnEmptySource) {
    audio().SetMusicOpen(false, true);
    // The source stays unmuted without music, yet the choice is stored and is applied by the next
    // PlayBGM.
    EXPECT_FALSE(music().mute()) << "nothing to mute before any music";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_can_play_music", 1), 0);

    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    EXPECT_TRUE(music().mute()) << "the next piece starts muted";
    // The piece does start, and muting reaches the device as a volume of 0.
    EXPECT_EQ(Heard(), (Strings{"play e_music_game 1.00 loop", "volume e_music_game 0.00"}));

    audio().SetMusicOpen(true, true);
    EXPECT_FALSE(music().mute());
    // The piece kept running while muted, so switching on restores the volume without another
    // play.
    EXPECT_EQ(Heard(), (Strings{"volume e_music_game 1.00"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_can_play_music", 0), 1);
    audio().SetMusicOpen(false, true);
    EXPECT_TRUE(music().mute());
}

TEST_F(AudioManagerTest, TheSwitchesSurviveARestart) {
    Restart(); // from here on the store is a file
    audio().SetSoundOpen(false);
    audio().SetMusicOpen(false, true);
    Frames(1);
    Restart();
    // This is a new manager, so the values must have come back from the store.
    EXPECT_FALSE(audio().canPlaySound);
    EXPECT_FALSE(audio().canPlayMusic);
    EXPECT_TRUE(NoxUtils::AudioSourceCtrl::IsMuteAll);
    audio().Play(E_AudioType::E_Click1, 1, false);
    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    EXPECT_TRUE(music().mute());

    // Saving one switch must leave the other as stored: sound comes back on and music stays off.
    audio().SetSoundOpen(true);
    Restart();
    EXPECT_TRUE(audio().canPlaySound);
    EXPECT_FALSE(audio().canPlayMusic);
}

TEST_F(AudioManagerTest, AnOnceOnlyEffectIsRefusedUntilItsClipHasPlayed) {
    for (std::string_view name : {E_AudioType::E_Coin, E_AudioType::E_Destroy1, E_AudioType::E_GameWin}) {
        const float length = ClipLength(name);
        // The steps below stop 0.05 s short of the end, which needs a clip clearly longer than
        // that.
        ASSERT_GT(length, 0.1f) << name;
        audio().Play(name, 1, true);
        audio().Play(name, 1, true);
        EXPECT_EQ(Heard().size(), 1u) << name << ": twice in a row plays once";
        ASSERT_EQ(audio().cacheTags().count(std::string(name)), 1u);
        // The tag holds the seconds left in the window, which starts at the clip's full length.
        EXPECT_FLOAT_EQ(audio().cacheTags().at(std::string(name)), length);

        rt().Advance(length - 0.05f);
        audio().Play(name, 1, true);
        EXPECT_TRUE(Heard().empty()) << name << ": still inside its window";
        audio().Play(name, 1, false);
        EXPECT_EQ(Heard().size(), 1u) << name << ": a plain play is never refused";

        // Completes the clip's length, with one more frame because the countdown moves in frames.
        // The plain play above must not have prolonged the window.
        rt().Advance(0.05f + kFrame);
        EXPECT_TRUE(audio().cacheTags().empty()) << name;
        audio().Play(name, 1, true);
        EXPECT_EQ(Heard().size(), 1u) << name << ": accepted once the clip's length has passed";
        // Lets this window run out, as a leftover tag could break the check for empty tags in the
        // next round.
        rt().Advance(length + kFrame);
    }
}

TEST_F(AudioManagerTest, AnyGuideSoundInItsWindowHoldsBackEveryOtherGuideSound) {
    // Half a second each, so the length of the window is known.
    WriteSound("audio/se/gd_step1", 0.5);
    WriteSound("audio/se/gd_step2", 0.5);
    audio().Play("gd_step1", 1, true);
    // gd_step2 has no window of its own, yet it is refused both as a plain and as an interval play
    // while gd_step1 is in its window. This is the exception to plain plays being accepted, and
    // e_click is not affected.
    audio().Play("gd_step2", 1, false);
    audio().Play("gd_step2", 1, 0.2f);
    audio().Play(E_AudioType::E_Click1, 1, false);
    EXPECT_EQ(Heard(), (Strings{"play gd_step1 1.00 once", "play e_click 1.00 once"}));
    rt().Advance(0.5f + kFrame);
    audio().Play("gd_step2", 1, false);
    EXPECT_EQ(Heard(), (Strings{"play gd_step2 1.00 once"}));
}

TEST_F(AudioManagerTest, AnIntervalEffectIsRefusedForItsInterval) {
    // The first play opens an interval window, the second is refused by it, and the once-only play
    // gets through because cacheTags and intervalTags are kept apart. That makes two plays.
    audio().Play(E_AudioType::E_Coin, 1, 0.5f);
    audio().Play(E_AudioType::E_Coin, 1, 0.5f);
    audio().Play(E_AudioType::E_Coin, 1, true); // the once-only window is another one
    EXPECT_EQ(Heard().size(), 2u);
    rt().Advance(0.45f);
    audio().Play(E_AudioType::E_Coin, 1, 0.5f);
    EXPECT_TRUE(Heard().empty());
    // Reaches the full 0.5 s, plus a frame for the countdown to drop the tag.
    rt().Advance(0.05f + kFrame);
    audio().Play(E_AudioType::E_Coin, 1, 0.5f);
    EXPECT_EQ(Heard().size(), 1u);

    // A negative interval is never counted down: that sound cannot start this way again.
    audio().Play(E_AudioType::E_NumAdd, 1, -1.f);
    rt().Advance(5);
    audio().Play(E_AudioType::E_NumAdd, 1, 0.5f);
    EXPECT_EQ(Heard(), (Strings{"play e_num_add 1.00 once"}));
    EXPECT_FLOAT_EQ(audio().intervalTags().at("e_num_add"), -1.f);
}

TEST_F(AudioManagerTest, EffectsScaleByTheEffectVolumeAndNoneSoundsAtZero) {
    audio().SetVolumeSE(0.5f);
    // The requested 2 times the effect volume 0.5 is heard as 1.00.
    audio().Play(E_AudioType::E_Click1, 2, false);
    audio().PlayAtPoint(E_AudioType::E_Click2, {}); // at full volume, not scaled
    EXPECT_EQ(Heard(), (Strings{"play e_click 1.00 once", "play e_click2 1.00 once"}));
    audio().SetVolumeSE(0);
    // At volume zero an effect is refused before its window opens, and point sounds, though never
    // scaled, are refused as well.
    audio().Play(E_AudioType::E_Click1, 1, true);
    audio().PlayAtPoint(E_AudioType::E_Click2, {});
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(audio().cacheTags().empty());
}

TEST_F(AudioManagerTest, DelayedPlaysWaitForTheirTime) {
    audio().DelayPlay(0.5f, E_AudioType::E_LvUp1, 0.5f);
    audio().DelayPlayAtPoint(0.25f, E_AudioType::E_Coin, {100, 200, 0});
    // The times add up: nothing at 0.2 s, the coin due at 0.25 s is heard by 0.3 s, and the other
    // one at 0.5 s plus a frame.
    rt().Advance(0.2f);
    EXPECT_TRUE(Heard().empty());
    rt().Advance(0.1f);
    EXPECT_EQ(Heard(), (Strings{"play e_coin 1.00 once"}));
    rt().Advance(0.2f + kFrame);
    EXPECT_EQ(Heard(), (Strings{"play e_uplevel 0.50 once"}));
}

TEST_F(AudioManagerTest, APointSoundPlaysOnASourceOfItsOwnThatGoesWhenItEnds) {
    audio().PlayAtPoint(E_AudioType::E_Boom, {100, -50, 0});
    // The sound gets an object of its own with this name, found here because PlayAtPoint is not
    // used for a result.
    Engine::Ref<Engine::GameObject> speaker = Engine::GameObject::FindInScenes("One shot audio");
    ASSERT_TRUE(speaker);
    EXPECT_EQ(speaker->transform().position(), (Engine::Vector3{100, -50, 0}));
    EXPECT_FALSE(audio().IsPlayingSE()) << "not on the effect source";
    EXPECT_EQ(device().playingCount(), 1u);
    // Two frames of slack after the clip's end for the source to finish and its object to be
    // removed.
    rt().Advance(ClipLength(E_AudioType::E_Boom) + 2 * kFrame);
    EXPECT_FALSE(speaker);
    EXPECT_EQ(device().playingCount(), 0u);
}

TEST_F(AudioManagerTest, StoppingEffectsAndEverything) {
    audio().Play(E_AudioType::E_Click1, 1, false);
    audio().Play(E_AudioType::E_GameWin, 1, false);
    EXPECT_TRUE(audio().IsPlayingSE());
    // Relies on e_gameWin being longer than e_click: at this point just the shorter clip has
    // ended.
    rt().Advance(ClipLength(E_AudioType::E_Click1) + kFrame);
    EXPECT_TRUE(audio().IsPlayingSE()) << "the longer one still sounds";
    audio().StopSE();
    EXPECT_FALSE(audio().IsPlayingSE());

    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    audio().Play(E_AudioType::E_GameWin, 1, false);
    Heard();
    audio().StopAll();
    // Music is stopped before the effects, and the comparison fixes that order.
    EXPECT_EQ(Heard(), (Strings{"stop e_music_game", "stop e_gameWin"}));
    EXPECT_EQ(audio().curMusicName, "");
    EXPECT_EQ(device().playingCount(), 0u);
}

TEST_F(AudioManagerTest, AFadeOutKeepsTheNameUntilTheMusicHasSunkToSilence) {
    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    audio().StopBGM(true, 1);
    // Halfway through the one-second fade the volume is merely somewhere between the ends, so the
    // shape of the fade is left open.
    rt().Advance(0.5f);
    EXPECT_EQ(audio().curMusicName, "e_music_game");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_GT(music().volume(), 0.f);
    EXPECT_LT(music().volume(), 1.f);
    rt().Advance(0.5f + kFrame);
    EXPECT_EQ(audio().curMusicName, "");
    EXPECT_FALSE(music().isPlaying());
    // The source is left at volume 0, so the next piece has to set its own volume when it starts.
    EXPECT_FLOAT_EQ(music().volume(), 0);

    audio().PlayBGM(E_AudioType::E_BGM2, 1, false, 0.5f);
    // The fade time has no effect when fading is off; the name is cleared at once as well.
    audio().StopBGM(false, 0.5f);
    EXPECT_EQ(audio().curMusicName, "");
    EXPECT_FALSE(music().isPlaying()) << "without a fade it stops at once";
}

TEST_F(AudioManagerTest, ANewPieceDuringAFadeOutKeepsPlaying) {
    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    audio().StopBGM(true, 1);
    rt().Advance(0.5f);
    audio().PlayBGM(E_AudioType::E_BGM2, 1, false, 0.5f);
    // Runs past the moment the old fade would have ended. Had it survived, it would have silenced
    // the new piece and cleared its name.
    rt().Advance(1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(audio().curMusicName, "e_BGM2");
    EXPECT_FLOAT_EQ(music().volume(), 1);
}

TEST_F(AudioManagerTest, FadesAndVolumeChangesReachTheirVolumes) {
    audio().PlayBGM(E_AudioType::E_BGM1, 0.8f, true, 1);
    EXPECT_FLOAT_EQ(music().volume(), 0) << "a fade-in starts from silence";
    rt().Advance(0.5f);
    EXPECT_GT(music().volume(), 0.1f);
    EXPECT_LT(music().volume(), 0.8f);
    rt().Advance(0.5f + kFrame);
    EXPECT_FLOAT_EQ(music().volume(), 0.8f);

    // The setting changes at once, but the source takes about 0.1 s to follow, so its volume is
    // read after that: 0.8 * 0.5 = 0.4.
    audio().SetVolumeBGM(0.5f);
    EXPECT_FLOAT_EQ(audio().volumeBGM(), 0.5f);
    rt().Advance(0.1f + kFrame);
    EXPECT_FLOAT_EQ(music().volume(), 0.4f) << "volumeBGM times the volume the piece was started with";
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("_audio_bgm_volume", 1), 0.5f);

    audio().PlayBGM(E_AudioType::E_BGM2, 1, false, 0.5f);
    // Without a fade-in the scaled volume, 1 * 0.5, applies from the start.
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
}

TEST_F(AudioManagerTest, VolumesAreKeptAcrossARestart) {
    // Moves the preferences to a file first, so the second Restart() has something to load them
    // from.
    Restart();
    audio().SetVolumeBGM(0.25f);
    audio().SetVolumeSE(0.5f);
    Restart();
    EXPECT_FLOAT_EQ(audio().volumeBGM(), 0.25f);
    EXPECT_FLOAT_EQ(audio().volumeSE(), 0.5f);
    audio().Play(E_AudioType::E_Click1, 1, false);
    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    // Both plays ask for volume 1, so the device hears the restored volumes themselves.
    EXPECT_EQ(Heard(), (Strings{"play e_click 0.50 once", "play e_music_game 0.25 loop"}));
}

TEST_F(AudioManagerTest, TheMusicIsMutedWhileTheAppIsInTheBackground) {
    struct Case {
        bool musicOn;
        bool mutedAfterReturn;
    };
    // In the second row the music is off by choice, so coming back to the foreground must not
    // unmute it.
    for (auto c : {Case{true, false}, Case{false, true}}) {
        // Set anew in each round, because both rounds share one manager.
        audio().SetMusicOpen(c.musicOn, true);
        audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
        audio().Play(E_AudioType::E_GameWin, 1, false);
        rt().SetApplicationPause(true);
        EXPECT_TRUE(music().mute()) << c.musicOn;
        EXPECT_TRUE(audio().IsPlayingSE()) << "effects are left alone";
        rt().Advance(0.5f);
        rt().SetApplicationPause(false);
        EXPECT_EQ(music().mute(), c.mutedAfterReturn) << c.musicOn;
        EXPECT_TRUE(music().isPlaying()) << "the music went on underneath";
        // Ends the music and the effect so the next round starts from silence.
        audio().StopAll();
    }
}

TEST_F(AudioManagerTest, PauseAndResumeFollowTheMusicSwitch) {
    audio().PlayBGM(E_AudioType::E_BGM1, 1, false, 0.5f);
    audio().PauseBGM();
    // A pause shows up as a muted source.
    EXPECT_TRUE(music().mute());
    audio().RemuseBGM();
    EXPECT_FALSE(music().mute());
    // This time the next piece begins while the pause is still in force.
    audio().PauseBGM();
    audio().PlayBGM(E_AudioType::E_BGM2, 1, false, 0.5f);
    EXPECT_TRUE(music().mute()) << "a muted source stays muted for the next piece";
    // The source was muted beforehand, so the play itself already carries 0.00, unlike with the
    // switch, where a play at 1.00 is followed by a volume change. Nothing was drained earlier in
    // this test, hence just the last entry is compared.
    EXPECT_EQ(Heard().back(), "play e_BGM2 0.00 loop");
}

} // namespace
