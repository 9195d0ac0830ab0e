/*
 * Checks AudioSource without making a sound, by reading back what it asked of a NullAudioDevice.
 * The fixture installs a fresh device for each test, MakeSource builds a speaker, the test plays
 * and steps the Runtime, and Heard turns the recorded requests into text lines to compare.
 * Playback ends by the Runtime's clock, so nothing finishes until frames are stepped. Reading
 * through Heard also empties the record, so each comparison covers only what came after the one
 * before.
 */
#include "engine/audio/AudioSource.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using Kind = NullAudioDevice::Kind;

namespace {

constexpr float kFrame = 1 / 60.f;

// Makes a clip with a length but no sound data: 0.5 s becomes 22050 at 44100 a second, and the
// cast drops any fraction. No file is needed behind the path.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    AudioInfo info{44100, 1, static_cast<long long>(seconds * 44100)};
    return std::make_shared<AudioClip>(name, "/nowhere/" + name + ".wav", info);
}

// What the device was told, one line per request: "play e_click 0.5 once".
std::vector<std::string> Heard(NullAudioDevice& device) {
    // Indexed by the value of Kind, so the words must stay in the order of that enum.
    static const char* kinds[] = {"play", "stop", "pause", "resume", "volume"};
    std::vector<std::string> out;
    for (auto& e : device.events()) {
        std::string line = std::string(kinds[static_cast<int>(e.kind)]) + " " + e.clip;
        if (e.kind == Kind::Play || e.kind == Kind::Volume)
            line += " " + std::to_string(e.volume).substr(0, 4);
        if (e.kind == Kind::Play) line += e.loop ? " loop" : " once";
        out.push_back(line);
    }
    device.ClearEvents();
    return out;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are constructed, so the Runtime exists before the device
    // does. At the end the order is the same: TearDown drops the device first and the Runtime goes
    // later, with the fixture.
    void SetUp() override { AudioDevice::SetCurrent(std::make_unique<NullAudioDevice>()); }
    void TearDown() override { AudioDevice::SetCurrent(nullptr); }

    // Needs a NullAudioDevice to be the current one. It is looked up on each call, so it follows a
    // device swapped in during a test.
    NullAudioDevice& device() { return *NullAudioDevice::Active(); }
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        // Built detached so that the clip and the flag are set before the object becomes active;
        // otherwise play-on-awake would be decided too early.
        auto go = GameObject::CreateDetached("Speaker");
        auto& source = go->AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetPlayOnAwake(playOnAwake);
        GameObject::Attach(std::move(go), nullptr);
        return source;
    }
    // Returns 0 if nothing is playing, and gives up at the limit so that a sound that never ends
    // cannot hang the test.
    int FramesWhilePlaying(AudioSource& s, int limit = 1000) {
        int frames = 0;
        while (s.isPlaying() && frames < limit) {
            rt.Step(kFrame);
            ++frames;
        }
        return frames;
    }

    Runtime rt;
};

} // namespace

TEST_F(AudioSourceTest, PlaysUntilTheClipsLengthHasPassed) {
    struct Case {
        double seconds;
        int frames;
    };
    // 0.01 s is shorter than a frame and still takes one, while 0.1 s ends right on frame 6.
    for (auto c : {Case{0.5, 30}, Case{0.1, 6}, Case{1.25, 75}, Case{0.01, 1}}) {
        auto& s = MakeSource(Clip("e_click", c.seconds));
        rt.Step(kFrame);
        s.SetVolume(0.8f);
        s.Play();
        EXPECT_TRUE(s.isPlaying()) << c.seconds;
        // The volume change before Play does not show up here: with nothing playing there is
        // nothing to tell the device.
        EXPECT_EQ(Heard(device()), std::vector<std::string>{"play e_click 0.80 once"}) << c.seconds;
        EXPECT_EQ(device().playingCount(), 1u);
        EXPECT_EQ(FramesWhilePlaying(s), c.frames) << c.seconds;
        EXPECT_EQ(s.time(), 0) << c.seconds;
        EXPECT_EQ(device().playingCount(), 0u);
        s.Stop();
        EXPECT_TRUE(Heard(device()).empty()) << "stopping what has ended tells the device nothing";
        DestroyImmediate(&s.gameObject());
    }
}

TEST_F(AudioSourceTest, RecordsWhenAndWhatItPlayed) {
    auto& s = MakeSource(Clip("bgm_main", 10));
    s.SetLoop(true);
    s.SetPitch(1.5f);
    rt.Advance(1);
    s.Play();
    // Read straight from the device because Heard leaves out pitch and time.
    ASSERT_EQ(device().events().size(), 1u);
    const auto& e = device().events()[0];
    EXPECT_EQ(e.kind, Kind::Play);
    EXPECT_EQ(e.clip, "bgm_main");
    EXPECT_TRUE(e.loop);
    EXPECT_FLOAT_EQ(e.volume, 1);
    EXPECT_FLOAT_EQ(e.pitch, 1.5f);
    EXPECT_NEAR(e.time, 1.0, 1e-6);
    rt.Advance(0.25f);
    // The position follows the clock and not the pitch: 0.25 s at pitch 1.5 reads 0.25, not 0.375.
    EXPECT_NEAR(s.time(), 0.25f, 1e-4);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
    auto click = Clip("e_click", 0.2);
    auto& s = MakeSource(Clip("e_drop", 0.5));
    s.SetVolume(0.5f);
    s.Play();
    s.PlayOneShot(click);
    s.PlayOneShot(click, 0.5f);
    // The scale is multiplied in as given: 2 times the source's 0.5 is 1.00, where a scale first
    // cut to 1 would give 0.50.
    s.PlayOneShot(Clip("e_clear", 1), 2);
    EXPECT_EQ(Heard(device()),
              (std::vector<std::string>{"play e_drop 0.50 once", "play e_click 0.50 once",
                                        "play e_click 0.25 once", "play e_clear 1.00 once"}));
    EXPECT_EQ(device().playingCount(), 4u);
    rt.Advance(0.2f);
    EXPECT_EQ(device().playingCount(), 2u) << "the clicks have ended";
    EXPECT_TRUE(s.isPlaying());
    // Now 0.5 s in, which ends the source's own clip and leaves only the one-shot of 1 s.
    rt.Advance(0.3f);
    EXPECT_FALSE(s.isPlaying()) << "a one-shot does not count as the clip playing";
    EXPECT_EQ(device().playingCount(), 1u);
    s.Stop();
    // Stop also ends one-shots that are still sounding, even though isPlaying is already false.
    EXPECT_EQ(Heard(device()), std::vector<std::string>{"stop e_clear"});
    EXPECT_EQ(device().playingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
    auto& s = MakeSource(Clip("e_drop", 0.5));
    s.Play();
    rt.Advance(0.25f);
    s.Play();
    EXPECT_EQ(Heard(device()),
              (std::vector<std::string>{"play e_drop 1.00 once", "stop e_drop", "play e_drop 1.00 once"}));
    EXPECT_NEAR(s.time(), 0, 1e-6);
    // The full 30 frames again, not the 15 that were left before the restart.
    EXPECT_EQ(FramesWhilePlaying(s), 30);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
    auto& s = MakeSource(Clip("bgm_game", 0.5));
    s.SetLoop(true);
    s.Play();
    rt.Advance(5.25f);
    EXPECT_TRUE(s.isPlaying());
    // 5.25 s is ten rounds of 0.5 s plus 0.25 s.
    EXPECT_NEAR(s.time(), 0.25f, 1e-3) << "wraps round";
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    EXPECT_EQ(Heard(device()), (std::vector<std::string>{"play bgm_game 1.00 loop", "stop bgm_game"}));
}

TEST_F(AudioSourceTest, MuteAndVolumeApplyToWhatIsPlaying) {
    auto& s = MakeSource(Clip("bgm_game", 2));
    s.SetLoop(true);
    s.SetMute(true);
    s.Play();
    // Started while muted at a scale of its own, which has to be remembered apart from the volume
    // sent: unmuting brings it to 0.50 and a source volume of 0.3 to 0.15.
    s.PlayOneShot(Clip("e_click", 2), 0.5f);
    s.SetMute(false);
    s.SetVolume(0.3f);
    s.SetVolume(7);
    s.SetMute(true);
    // No frame is stepped, so each line comes straight from a setter, and each change reaches both
    // the clip and the one-shot.
    EXPECT_EQ(Heard(device()),
              (std::vector<std::string>{"play bgm_game 0.00 loop", "play e_click 0.00 once",
                                        "volume bgm_game 1.00", "volume e_click 0.50", "volume bgm_game 0.30",
                                        "volume e_click 0.15", "volume bgm_game 1.00", "volume e_click 0.50",
                                        "volume bgm_game 0.00", "volume e_click 0.00"}));
    EXPECT_EQ(s.volume(), 1) << "clamped";
    EXPECT_TRUE(s.isPlaying()) << "muted still plays";
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    auto& s = MakeSource(Clip("e_win", 0.5));
    s.Play();
    rt.Advance(0.2f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    rt.Advance(1);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    // 0.2 s used 12 of the 30 frames; the second spent paused does not count.
    EXPECT_EQ(FramesWhilePlaying(s), 18) << "the remaining 0.3 s";
    EXPECT_EQ(Heard(device()),
              (std::vector<std::string>{"play e_win 1.00 once", "pause e_win", "resume e_win"}));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverItBecomesActiveAndStopsWhenNot) {
    auto& s = MakeSource(Clip("bgm_main", 5), true);
    // Already playing without a step, since attaching the object made it active.
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().SetActive(true);
    s.SetEnabled(false);
    s.Play(); // refused: disabled
    s.PlayOneShot(s.clip());
    // Deactivating and disabling each stop the sound, reactivating starts it afresh, and the two
    // refused requests leave no line.
    EXPECT_EQ(Heard(device()), (std::vector<std::string>{"play bgm_main 1.00 once", "stop bgm_main",
                                                         "play bgm_main 1.00 once", "stop bgm_main"}));
    s.SetEnabled(true);
    Destroy(s.gameObject());
    // Destroy takes effect during a step, so the stop is recorded only after this one.
    rt.Step(kFrame);
    EXPECT_EQ(Heard(device()), (std::vector<std::string>{"play bgm_main 1.00 once", "stop bgm_main"}));
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsButNotTheSound) {
    auto& s = MakeSource(Clip("bgm_main", 5));
    s.SetVolume(0.5f);
    s.SetLoop(true);
    s.Play();
    // Throws away the original's play line so that the check below sees only what the copy causes.
    Heard(device());
    auto& copy = *Instantiate(s.gameObject()).GetComponent<AudioSource>();
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_TRUE(copy.loop());
    EXPECT_EQ(copy.volume(), 0.5f);
    copy.Stop();
    EXPECT_TRUE(Heard(device()).empty()) << "stopping the copy leaves the original playing";
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheDeviceEndsWhatPlayedOnTheOldOne) {
    auto& s = MakeSource(Clip("bgm_main", 5));
    s.Play();
    AudioDevice::SetCurrent(std::make_unique<NullAudioDevice>());
    EXPECT_FALSE(s.isPlaying());
    // The source still remembers a sound from the old device; neither this nor the volume change
    // may pass it on to the new one.
    s.Stop();
    s.SetVolume(0.2f);
    EXPECT_TRUE(device().events().empty());
}

TEST(NullAudioDevice, KeepsTheLatestEventsOfALongRun) {
    Runtime rt;
    NullAudioDevice device;
    auto blip = Clip("e_blip", 0);
    // Used directly and never made current, so only these calls fill its record.
    AudioDevice::Voice first = device.Play({blip, 1, 1, false});
    for (size_t i = 0; i < NullAudioDevice::kKeptEvents + 4; ++i) device.Play({blip, 1, 1, false});
    ASSERT_EQ(device.events().size(), NullAudioDevice::kKeptEvents);
    // Voices are numbered in a row. With kKeptEvents + 5 plays in all, the first five are dropped
    // and the sixth, first + 5, is now at the front.
    EXPECT_EQ(device.events().front().voice, first + 5) << "the oldest went first";
    EXPECT_EQ(device.playingCount(), 0u) << "a clip of no length is over at once";
}
