// The SDL_mixer device against SDL's dummy audio driver: no sound card needed, but the
// mixer really opens, decodes and mixes.
#include "engine/audio/MixerAudioDevice.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlSettings.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit WAV of a quiet square wave.
std::shared_ptr<AudioClip> WriteClip(const fs::path& dir, const std::string& name, double seconds) {
    const uint32_t rate = 22050, frames = static_cast<uint32_t>(seconds * rate);
    fs::path file = dir / (name + ".wav");
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) Put16(out, (i / 50) % 2 ? 0x0400 : 0xFC00);
    out.close();
    return AudioClip::Open(name, file);
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() / ("plintor-mixer-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Runtime rt;
    fs::path dir;
};

} // namespace

TEST_F(MixerAudioDeviceTest, OpensWhenAskedAndLoadsEachFileOnce) {
    auto click = WriteClip(dir, "e_click", 2);
    auto music = WriteClip(dir, "bgm_main", 2);
    ASSERT_TRUE(click && music);
    MixerAudioDevice device;
    ASSERT_TRUE(device.opened()) << "the dummy driver must open";
    EXPECT_EQ(device.loadedClips(), 0u);

    AudioDevice::Voice a = device.Play({click, 1, 1, false});
    ASSERT_NE(a, 0u);
    AudioDevice::Voice b = device.Play({click, 0.5f, 1, false});
    AudioDevice::Voice m = device.Play({music, 0.7f, 1, true});
    EXPECT_NE(a, b);
    EXPECT_EQ(device.loadedClips(), 2u) << "one decoded chunk per file";
    EXPECT_TRUE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b));
    EXPECT_TRUE(device.IsPlaying(m));

    device.Pause(m);
    EXPECT_FALSE(device.IsPlaying(m));
    EXPECT_TRUE(device.IsPaused(m));
    device.Resume(m);
    EXPECT_TRUE(device.IsPlaying(m));

    device.Stop(a);
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b)) << "stopping one voice leaves the others";
    device.Stop(a); // twice is harmless
}

TEST_F(MixerAudioDeviceTest, AddsChannelsForManyOverlappingSounds) {
    auto click = WriteClip(dir, "e_click", 2);
    MixerAudioDevice device;
    std::vector<AudioDevice::Voice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(device.Play({click, 0.1f, 1, false}));
    ASSERT_TRUE(device.opened());
    EXPECT_GE(device.channels(), 40);
    for (size_t i = 0; i < voices.size(); ++i) {
        EXPECT_NE(voices[i], 0u) << i;
        EXPECT_TRUE(device.IsPlaying(voices[i])) << i;
    }
}

TEST_F(MixerAudioDeviceTest, AnUnreadableFilePlaysNothing) {
    fs::path bad = dir / "broken.wav";
    std::ofstream(bad) << "RIFF....WAVEfmt and then nonsense";
    auto clip = std::make_shared<AudioClip>("broken", bad, AudioInfo{22050, 1, 22050});
    MixerAudioDevice device;
    ASSERT_TRUE(device.opened());
    EXPECT_EQ(device.Play({clip, 1, 1, false}), 0u);
    EXPECT_EQ(device.Play({clip, 1, 1, false}), 0u);
    EXPECT_EQ(device.loadedClips(), 1u) << "the failure is remembered, not retried";
    EXPECT_EQ(device.Play({nullptr, 1, 1, false}), 0u);
}

// Nothing waits for the mixer: sounds asked for before it is open get voices at once, behave
// as if they sounded, and start once it is; one that would have ended by then is dropped.
TEST_F(MixerAudioDeviceTest, SoundsAskedForBeforeTheMixerIsOpenStartOnceItIs) {
    auto music = WriteClip(dir, "bgm_main", 2);
    auto click = WriteClip(dir, "e_click", 0.01);
    ASSERT_TRUE(music && click);
    MixerAudioDevice device; // not started: nothing is opened yet
    const AudioDevice::Voice m = device.Play({music, 0.7f, 1, true});
    const AudioDevice::Voice c = device.Play({click, 1, 1, false});
    const AudioDevice::Voice paused = device.Play({music, 0.2f, 1, true});
    ASSERT_NE(m, 0u);
    ASSERT_NE(c, 0u);
    device.Pause(paused);
    EXPECT_TRUE(device.IsPlaying(m));
    EXPECT_TRUE(device.IsPaused(paused));
    EXPECT_EQ(device.channels(), 0) << "the mixer opened before it was asked to";
    EXPECT_FALSE(SdlSettings::BeingRead());

    rt.Step(0.05f); // the click has ended by the time the mixer is open
    ASSERT_TRUE(device.opened());
    EXPECT_TRUE(device.IsPlaying(m)) << "the music loop starts once the mixer is open";
    EXPECT_FALSE(device.IsPlaying(c)) << "a one-shot sound that would have ended is dropped";
    EXPECT_TRUE(device.IsPaused(paused));
    device.Resume(paused);
    EXPECT_TRUE(device.IsPlaying(paused));
    EXPECT_GE(device.channels(), 2);
    EXPECT_EQ(device.loadedClips(), 1u) << "the dropped click was never decoded";
}

bool MixerMapped() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The mixer library is opened when sound starts (after the first frame), not by making the
// device or asking it for sounds.
TEST_F(MixerAudioDeviceTest, TheMixerLibraryIsOpenedWhenSoundStarts) {
    if (MixerMapped()) GTEST_SKIP() << "this process holds the mixer library already";
    auto music = WriteClip(dir, "bgm_main", 2);
    {
        MixerAudioDevice device;
        const AudioDevice::Voice m = device.Play({music, 0.7f, 1, true});
        EXPECT_TRUE(device.IsPlaying(m));
        EXPECT_FALSE(MixerMapped()) << "opened before sound started";
        device.Start();
        ASSERT_TRUE(device.opened());
        EXPECT_TRUE(MixerMapped());
        EXPECT_TRUE(device.IsPlaying(m));
    }
    MixerAudioDevice again;
    EXPECT_TRUE(again.opened()) << "a device after the first opens it again";
}

// Without the mixer library the game plays on silent, as without a sound card: sounds asked for
// before are dropped, later ones get no voice, and the sound system is left as it was.
TEST_F(MixerAudioDeviceTest, WithoutTheMixerLibraryThereIsNoSoundAndAWarning) {
    auto music = WriteClip(dir, "bgm_main", 2);
    TestSupport::LogCapture log;
    const bool audioWasUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    {
        MixerAudioDevice device({"libplintor-no-such-mixer.so.0"});
        const AudioDevice::Voice early = device.Play({music, 1, 1, true});
        EXPECT_NE(early, 0u) << "nothing is known to be missing before the mixer opens";
        EXPECT_FALSE(device.opened());
        EXPECT_FALSE(device.IsPlaying(early));
        EXPECT_FALSE(device.IsPaused(early));
        EXPECT_EQ(device.Position(early), 0.f);
        device.Pause(early);
        device.SetVolume(early, 0.5f);
        device.Stop(early);
        EXPECT_EQ(device.Play({music, 1, 1, false}), 0u);
        EXPECT_EQ(device.loadedClips(), 0u);
        device.Update();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, audioWasUp);
    const std::string text = log.Text();
    EXPECT_NE(text.find("[warning] no sound: "), std::string::npos) << text;
    EXPECT_NE(text.find("libplintor-no-such-mixer.so.0"), std::string::npos) << text;
}
