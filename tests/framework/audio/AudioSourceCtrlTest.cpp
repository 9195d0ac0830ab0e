/*
 * Tests a controller that sits beside an audio source on a game object and decides when, at what
 * pitch and whether muted that source plays. The speakers are built through MakeSpeaker, and the
 * results are read from the source itself, from the fixture's device events or from Heard. Mute
 * state arrives by two routes: the static IsMuteAll flag for a speaker made later, and
 * AudioManager's sound switch for speakers that already exist.
 */
#include "framework/audio/AudioSourceCtrl.h"

#include "AudioFixture.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/MyRandom.h"
#include "framework/audio/AudioManager.h"

#include <map>
#include <set>

using namespace AudioTesting;
using NoxUtils::AudioManager;
using NoxUtils::AudioSourceCtrl;

namespace {

std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, double seconds) {
    // The third value grows with the length, so 1 second gives 44100; the cast drops a fraction.
    Engine::AudioInfo info{44100, 1, static_cast<long long>(seconds * 44100)};
    return std::make_shared<Engine::AudioClip>(name, "/nowhere/" + name + ".wav", info);
}

class AudioSourceCtrlTest : public AudioFixture {
protected:
    // A speaker as a template makes it: the source first, then its controller, then attached.
    AudioSourceCtrl& MakeSpeaker(float pitch = 1, bool autoPlay = false) {
        // The object stays detached until pitch and autoPlay are set, so both values are in place
        // by the time it is attached.
        auto go = Engine::GameObject::CreateDetached("Speaker");
        auto& source = go->AddComponent<Engine::AudioSource>();
        source.SetPitch(pitch);
        auto& ctrl = go->AddComponent<AudioSourceCtrl>();
        ctrl.autoPlay = autoPlay;
        // go is given up here, which is why the controller reference was taken earlier.
        Engine::GameObject::Attach(std::move(go), nullptr);
        return ctrl;
    }
};

TEST_F(AudioSourceCtrlTest, TakesItsSourceRemembersThePitchAndCopiesAutoPlay) {
    AudioSourceCtrl& ctrl = MakeSpeaker(1.25f, false);
    ASSERT_TRUE(ctrl.audioSource);
    EXPECT_EQ(ctrl.audioSource.Get(), ctrl.GetComponent<Engine::AudioSource>());
    EXPECT_FLOAT_EQ(ctrl.initalPitch, 1.25f);
    EXPECT_FALSE(ctrl.audioSource->playOnAwake());
    EXPECT_FALSE(ctrl.audioSource->mute());

    // Set directly, without the manager, so this checks what a new speaker picks up rather than
    // what a listener is told.
    AudioSourceCtrl::IsMuteAll = true;
    AudioSourceCtrl& muted = MakeSpeaker(1, true);
    EXPECT_TRUE(muted.audioSource->mute()) << "made while effects are off";
    EXPECT_TRUE(muted.audioSource->playOnAwake());
}

TEST_F(AudioSourceCtrlTest, FollowsTheSoundSwitchWhileEnabled) {
    AudioSourceCtrl& listening = MakeSpeaker();
    AudioSourceCtrl& disabled = MakeSpeaker();
    disabled.SetEnabled(false);
    AudioManager::Instance().SetSoundOpen(false);
    EXPECT_TRUE(listening.audioSource->mute());
    EXPECT_FALSE(disabled.audioSource->mute()) << "a disabled controller stops listening";
    AudioManager::Instance().SetSoundOpen(true);
    EXPECT_FALSE(listening.audioSource->mute());

    // The Ref can still be tested once its target is destroyed; the plain reference listening must
    // not be used after the next line.
    Engine::Ref<Engine::AudioSource> gone = listening.audioSource;
    Engine::DestroyImmediate(&listening.gameObject());
    AudioManager::Instance().SetSoundOpen(false); // a destroyed controller is not called
    EXPECT_FALSE(gone);
    EXPECT_FALSE(disabled.audioSource->mute());
}

TEST_F(AudioSourceCtrlTest, PlaysARandomClipOfItsListAtASpreadPitch) {
    // A fixed seed repeats the same 300 picks, so the count and spread checks below cannot fail by
    // chance.
    NoxUtils::MyRandom::SetSeed(7);
    AudioSourceCtrl& ctrl = MakeSpeaker(2);
    ctrl.clips = {Clip("a", 0.01), Clip("b", 0.01), Clip("c", 0.01)};
    ctrl.randomPitch = 0.25f;
    std::map<std::string, int> picked;
    // Both start outside the possible range of 1.5 to 2.5, so the first play replaces them.
    float low = 10, high = 0;
    for (int i = 0; i < 300; ++i) {
        ctrl.Play();
        // Read before time moves on, so the last event is the play just made.
        const auto& e = device().events().back();
        ++picked[e.clip];
        low = std::min(low, e.pitch);
        high = std::max(high, e.pitch);
        Frames(1); // each clip ends before the next play
    }
    EXPECT_EQ(picked.size(), 3u);
    for (auto& [name, count] : picked) EXPECT_GT(count, 60) << name << " is one of three equal choices";
    // Base pitch 2 with a spread of 0.25 gives 2 * 0.75 = 1.5 up to 2 * 1.25 = 2.5.
    EXPECT_GE(low, 2 * 0.75f);
    EXPECT_LE(high, 2 * 1.25f);
    EXPECT_LT(low, 1.7f) << "the spread is used";
    EXPECT_GT(high, 2.3f);
    EXPECT_FLOAT_EQ(ctrl.initalPitch, 2) << "the spread is around the pitch it started with";
}

TEST_F(AudioSourceCtrlTest, IgnoresAPlayWhileSoundingUnlessMultiPlay) {
    AudioSourceCtrl& ctrl = MakeSpeaker();
    ctrl.audioSource->SetClip(Clip("hum", 1));
    ctrl.Play();
    ctrl.Play();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"play hum 1.00 once"}));
    ctrl.multiPlay = true;
    ctrl.Play();
    // Only the third play shows up here: with multiPlay on, the sounding clip is stopped first and
    // then started again.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"stop hum", "play hum 1.00 once"}));
    ctrl.Stop();
    EXPECT_FALSE(ctrl.audioSource->isPlaying());
}

TEST_F(AudioSourceCtrlTest, ACopyControlsItsOwnSource) {
    AudioSourceCtrl& original = MakeSpeaker();
    original.randomPitch = 0.1f;
    Engine::GameObject& copy = Engine::Instantiate(original.gameObject());
    auto* ctrl = copy.GetComponent<AudioSourceCtrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->audioSource.Get(), copy.GetComponent<Engine::AudioSource>());
    EXPECT_FLOAT_EQ(ctrl->randomPitch, 0.1f);
    // One switch must reach both controllers, so the copy has to be listening on its own account.
    AudioManager::Instance().SetSoundOpen(false);
    EXPECT_TRUE(ctrl->audioSource->mute());
    EXPECT_TRUE(original.audioSource->mute());
}

} // namespace
