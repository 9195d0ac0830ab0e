#include "app/ScreensState.h"
#include "core/run/GameManager.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"
#include "screens/UIRoot.h"
#include "screens/UiGameHome.h"
#include "screens/UiGameReviveTips.h"
#include "screens/UiGameSettle.h"
#include "screens/UiGameStateTips.h"
#include "screens/UiNewGameScoreAnim.h"
#include "tests/support/GameWorld.h"
#include "widgets/UIRollNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace Block;
using Engine::NullAudioDevice;
using Engine::Vector3;
using TestSupport::GameWorld;

namespace {

std::vector<std::string> Played() {
    std::vector<std::string> names;
    if (auto* audio = NullAudioDevice::Active())
        for (const auto& e : audio->events())
            if (e.kind == NullAudioDevice::Kind::Play) names.push_back(e.clip);
    return names;
}
int CountPlayed(const std::string& clip) {
    auto names = Played();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
}
// Sounds cut off while they were still sounding.
int CountStopped(const std::string& clip) {
    int n = 0;
    if (auto* audio = NullAudioDevice::Active())
        for (const auto& e : audio->events()) n += e.kind == NullAudioDevice::Kind::Stop && e.clip == clip;
    return n;
}
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
void ClearAudio() {
    if (auto* audio = NullAudioDevice::Active()) audio->ClearEvents();
}

// Presses a button of a screen the way a finger would reach its listeners.
void Press(Engine::GameObject& screen, const char* name) {
    Engine::GameObject* button = screen.FindDeep(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->activeInHierarchy()) << name;
    button->GetComponent<Engine::Button>()->onClick().Invoke();
}

UiGameReviveTips& Revive() {
    return *UIRoot::Ins->uiGameReviveTips;
}
UiGameSettle& Settle() {
    return *UIRoot::Ins->uiGameSettle;
}
UiGameStateTips& Tip() {
    return *UIRoot::Ins->uiGameStateTips;
}
GameLevelConfig& RunCounters() {
    return GameManager::Instance->levelConfig;
}
std::string TextOf(Engine::Text* text) {
    return text ? text->text() : "<none>";
}
std::string TextOf(NoxUtils::UIRollNumber* roll) {
    return roll ? TextOf(roll->textLabel.Get()) : "<none>";
}

struct Actions {
    int home = 0, revive = 0;
};

void Offer(Actions& a) {
    Revive().ShowOverTips([&a] { ++a.home; }, [&a] { ++a.revive; });
}

} // namespace

// The offer counts 9 at once, sounds at once and at 5, and ends the run exactly once when the
// count reaches 0, 9 s after it opened.
TEST(ReviveOffer, CountsDownAndEndsTheRunOnceAtZero) {
    GameWorld world;
    ClearAudio();
    Actions a;
    Offer(a);
    EXPECT_TRUE(Revive().gameObject().activeSelf());
    EXPECT_EQ(TextOf(Revive().timeTex.Get()), "9");
    EXPECT_EQ(CountPlayed("e_down_num"), 1) << "the countdown sound plays as the offer opens";
    EXPECT_EQ(TextOf(Revive().reviveText.Get()), "1 of 1 revives left");

    world.Advance(3.95f);
    EXPECT_EQ(TextOf(Revive().timeTex.Get()), "6");
    EXPECT_EQ(CountPlayed("e_down_num"), 1);
    world.Advance(0.1f);
    EXPECT_EQ(TextOf(Revive().timeTex.Get()), "5");
    EXPECT_EQ(CountPlayed("e_down_num"), 2) << "and again when 5 shows";

    world.Advance(4.f);
    EXPECT_EQ(TextOf(Revive().timeTex.Get()), "1");
    EXPECT_EQ(a.home, 0);
    NoxUtils::AudioManager::Instance().Play("e_lose", 1, false); // still sounding at the last tick
    world.Advance(1.f);
    EXPECT_EQ(TextOf(Revive().timeTex.Get()), "0");
    EXPECT_EQ(a.home, 1);
    EXPECT_EQ(a.revive, 0);
    EXPECT_EQ(CountStopped("e_lose"), 1) << "the sound effects stop at the end";
    EXPECT_FALSE(Revive().IsCounting());

    world.Advance(5.f);
    EXPECT_EQ(a.home, 1) << "the countdown does not go on below 0";
    EXPECT_EQ(TextOf(Revive().timeTex.Get()), "0");
    EXPECT_FALSE(Revive().gameObject().activeSelf()) << "the dialog closes";
    EXPECT_EQ(RunCounters().GameADNum, 1) << "running out of time spends no revive";
}

// Every button stops the countdown and its sound and runs one action once; only the revive
// button spends the revive.
TEST(ReviveOffer, ButtonsStopTheCountdownAndRunOneActionOnce) {
    struct Case {
        const char* button;
        int home, revive, revivesLeft;
    };
    for (auto c : {Case{"BtnRevive", 0, 1, 0}, Case{"BtnHome", 1, 0, 1}, Case{"BtnClose", 1, 0, 1}}) {
        GameWorld world;
        Actions a;
        Offer(a);
        world.Advance(4.05f); // the countdown sound of 5 has just begun
        ClearAudio();
        Press(Revive().gameObject(), c.button);
        EXPECT_EQ(a.home, c.home) << c.button;
        EXPECT_EQ(a.revive, c.revive) << c.button;
        EXPECT_EQ(RunCounters().GameADNum, c.revivesLeft) << c.button;
        EXPECT_FALSE(Revive().IsCounting()) << c.button;
        EXPECT_EQ(CountStopped("e_down_num"), 1) << c.button << ": the countdown sound stops";
        EXPECT_EQ(Played(), (std::vector<std::string>{"e_click", "e_click2"})) << c.button;
        const std::string shown = TextOf(Revive().timeTex.Get());

        world.Advance(10.f);
        EXPECT_EQ(a.home, c.home) << c.button << ": the countdown never ends the run afterwards";
        EXPECT_EQ(a.revive, c.revive) << c.button;
        EXPECT_EQ(TextOf(Revive().timeTex.Get()), shown) << c.button;
        EXPECT_FALSE(Revive().gameObject().activeSelf()) << c.button;
    }
}

namespace {

// Runs a settlement of `score` and waits until both numbers have rolled and the tag has grown.
void Settlement(GameWorld& world, int score) {
    RunCounters().gameScore = score;
    Settle().ShowSettleMsgUi();
    world.Advance(3.f);
}

} // namespace

// A new best rolls both numbers to the score, sets off the fireworks, shows the tag and is
// stored; a lower score shows the stored best at once, no tag, and leaves it stored.
TEST(Settlement, ShowsAndStoresTheBestScore) {
    struct Case {
        int stored, score;
        bool newBest;
        int best;
    };
    for (auto c : {Case{0, 500, true, 500}, Case{500, 300, false, 500}, Case{500, 500, false, 500}}) {
        GameWorld world;
        Engine::PlayerPrefs::SetInt("PlayRanks", c.stored);
        ClearAudio();
        RunCounters().gameScore = c.score;
        Settle().ShowSettleMsgUi();
        EXPECT_FALSE(Settle().newHistoryTag->gameObject().activeSelf())
            << c.score << ": no tag before the roll";
        EXPECT_EQ(Settle().maxEffect->isPlaying(), c.newBest) << c.score;
        EXPECT_EQ(Settle().fireworkCluster->isPlaying(), c.newBest) << c.score;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("PlayRanks"), c.best) << c.score;
        if (!c.newBest) {
            world.Frames(1);
            EXPECT_EQ(TextOf(Settle().oldHistoryScore.Get()), std::to_string(c.stored)) << "the best jumps";
        }

        world.Advance(3.f);
        EXPECT_EQ(TextOf(Settle().gameScore.Get()), std::to_string(c.score));
        EXPECT_EQ(TextOf(Settle().oldHistoryScore.Get()), std::to_string(c.best)) << c.score;
        Engine::GameObject& tag = Settle().newHistoryTag->gameObject();
        EXPECT_EQ(tag.activeSelf(), c.newBest) << c.score;
        EXPECT_EQ(tag.transform().localScale(), Vector3::one()) << c.score;
        EXPECT_EQ(CountPlayed("e_num_add"), 1) << c.score;
        EXPECT_EQ(CountPlayed("e_num_add2"), 1) << c.score;
        EXPECT_EQ(GameUtlis::GetHistoryScore(), c.best) << c.score;
        world.ReopenPrefs();
        EXPECT_EQ(GameUtlis::GetHistoryScore(), c.best) << c.score << ": kept across a restart";
        EXPECT_TRUE(Settle().gameObject().activeSelf()) << "the settlement stays until a button";
    }
}

// A best score below 0 or beyond the highest kept is repaired when read; a higher score stops there.
TEST(Settlement, AnOutOfRangeStoredBestIsRepaired) {
    GameWorld world;
    const int top = Block::GameConfig::MaxStoredCount;
    for (auto [stored, read] : {std::pair{-40, 0}, std::pair{2147483647, top}, std::pair{top, top}}) {
        Engine::PlayerPrefs::SetInt("PlayRanks", stored);
        EXPECT_EQ(GameUtlis::GetHistoryScore(), read) << stored;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("PlayRanks"), read) << stored;
    }
    GameUtlis::SaveHistoryScore(2147483647);
    EXPECT_EQ(GameUtlis::GetHistoryScore(), top);
}

// The end-of-roll action of one settlement replaces the one before it.
TEST(Settlement, EachSettlementEndsItsRollOnce) {
    GameWorld world;
    for (int score : {120, 80, 300}) {
        ClearAudio();
        Settlement(world, score);
        EXPECT_EQ(CountPlayed("e_num_add2"), 1) << score;
        EXPECT_EQ(TextOf(Settle().gameScore.Get()), std::to_string(score));
        EXPECT_EQ(Settle().newHistoryTag->gameObject().activeSelf(), score != 80) << score;
    }
    EXPECT_EQ(GameUtlis::GetHistoryScore(), 300);
}

TEST(Settlement, TheButtonsGoHomeOrPlayAgain) {
    GameWorld world;
    ASSERT_TRUE(UIRoot::Ins->uiGameHome);
    world.Frames(1);
    Press(UIRoot::Ins->uiGameHome->gameObject(), "BtnPlayGame");
    Settlement(world, 40);
    Press(Settle().gameObject(), "BtnRestGame");
    EXPECT_TRUE(GameConfig::isPlayGame) << "a new run starts";
    EXPECT_EQ(RunCounters().GameScore(), 0);
    world.Advance(1.f);
    EXPECT_FALSE(Settle().gameObject().activeSelf());

    Settlement(world, 60);
    EXPECT_FALSE(Has(App::ShownScreenNames(), "UiGameHome"));
    Press(Settle().gameObject(), "BtnHome");
    world.Advance(1.f);
    EXPECT_TRUE(Has(App::ShownScreenNames(), "UiGameHome"));
    EXPECT_FALSE(Settle().gameObject().activeSelf());
}

// The banner: the band slides in over 0.3 s, the icon fades in behind it over the next 0.3 s,
// the effects come with the icon, everything holds for 1 s and leaves to the right, and the
// callback runs once as the window hides, 2.2 s after it opened.
TEST(NewBestBanner, SweepsAcrossOnItsTimetable) {
    GameWorld world;
    auto* manager = NoxUtils::UIManager::Instance;
    ASSERT_NE(manager, nullptr);
    auto* banner = manager->OpenWindow<UiNewGameScoreAnim>();
    ASSERT_NE(banner, nullptr) << "the banner is made from its template";
    int done = 0;
    banner->Open([&] { ++done; });
    auto& mask = banner->mask->transform();
    auto& icon = banner->newIcon->transform();
    auto* group = banner->newIcon->GetComponent<Engine::CanvasGroup>();
    EXPECT_EQ(mask.localPosition(), (Vector3{-1285, 195, 0}));
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(banner->effect1->gameObject().activeSelf());

    world.Advance(0.32f);
    EXPECT_EQ(mask.localPosition(), (Vector3{0, 195, 0}));
    EXPECT_LT(group->alpha(), 0.5f);
    EXPECT_FALSE(banner->effect2->gameObject().activeSelf());
    world.Advance(0.32f);
    EXPECT_EQ(icon.localPosition(), (Vector3{0, 195, 0}));
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(banner->effect1->gameObject().activeSelf());
    EXPECT_TRUE(banner->effect2->gameObject().activeSelf());

    world.Advance(0.9f); // 1.54 s: still holding
    EXPECT_EQ(mask.localPosition(), (Vector3{0, 195, 0}));
    world.Advance(0.4f); // 1.94 s: the band has left, the icon is leaving
    EXPECT_EQ(mask.localPosition(), (Vector3{1285, 195, 0}));
    EXPECT_GT(icon.localPosition().x, 0.f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    world.Advance(0.3f);
    EXPECT_EQ(icon.localPosition(), (Vector3{1385, 195, 0}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(banner->gameObject().activeSelf());

    // Opened again without a callback, the same window plays from the start.
    EXPECT_EQ(manager->OpenWindow<UiNewGameScoreAnim>(), banner);
    banner->Open(nullptr);
    EXPECT_EQ(mask.localPosition(), (Vector3{-1285, 195, 0}));
    world.Advance(2.5f);
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_EQ(done, 1);
}

// A second message while the tip rises only changes its words and callback; the rise ends 2 s
// after the first, runs the last callback once and hides the tip.
TEST(StateTip, RisesOnceAndTakesTheLatestMessage) {
    GameWorld world;
    auto& tip = Tip();
    int first = 0, second = 0;
    tip.ShowTips(
        "first", [&] { ++first; }, "");
    EXPECT_TRUE(tip.IsShowing());
    EXPECT_EQ(tip.bg->localPosition(), (Vector3{0, UiGameStateTips::kStartY, 0}));
    world.Advance(1.f);
    const float halfway = tip.bg->localPosition().y;
    EXPECT_GT(halfway, UiGameStateTips::kStartY);

    tip.ShowTips(
        "second", [&] { ++second; }, "");
    EXPECT_EQ(tip.ShownText(), "second");
    EXPECT_GE(tip.bg->localPosition().y, halfway) << "the rise is not restarted";
    world.Advance(1.05f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(tip.IsShowing());
    EXPECT_EQ(tip.ShownText(), "");
    EXPECT_EQ(tip.transform().localPosition(), Vector3::zero());

    // Shown again, it rises from the start.
    tip.ShowTips("third", nullptr, "");
    EXPECT_EQ(tip.bg->localPosition(), (Vector3{0, UiGameStateTips::kStartY, 0}));
    world.Advance(2.1f);
    EXPECT_FALSE(tip.IsShowing());
    EXPECT_EQ(second, 1);
}

// A tip shown from the arrival callback of another used to be hidden at once.
TEST(StateTip, ATipShownWhenAnotherArrivesStays) {
    GameWorld world;
    auto& tip = Tip();
    tip.ShowTips(
        "first", [&] { tip.ShowTips("next", nullptr, ""); }, "");
    world.Advance(2.05f);
    EXPECT_TRUE(tip.IsShowing());
    EXPECT_EQ(tip.ShownText(), "next");
    EXPECT_LT(tip.bg->localPosition().y, (UiGameStateTips::kStartY + UiGameStateTips::kEndY) / 2)
        << "rising again from the start";
    world.Advance(2.1f);
    EXPECT_FALSE(tip.IsShowing());
}

// A named sound plays once; an empty name plays nothing.
TEST(StateTip, PlaysOnlyANamedSound) {
    GameWorld world;
    ClearAudio();
    Tip().ShowTips("a", nullptr, "");
    EXPECT_TRUE(Played().empty());
    Tip().ShowTips("b", nullptr, "e_lose");
    EXPECT_EQ(Played(), std::vector<std::string>{"e_lose"});
}

TEST(ShownScreens, NamesTheGameScreensThatShow) {
    GameWorld world;
    auto has = [](const std::string& name) { return Has(App::ShownScreenNames(), name); };
    EXPECT_FALSE(has("UiGameSettle"));
    Settlement(world, 10);
    Tip().ShowTips("hello", nullptr, "");
    EXPECT_TRUE(has("UiGameSettle"));
    EXPECT_TRUE(has("UiGameStateTips"));
    EXPECT_FALSE(has("UIPopAnimate")) << "the kits' components are no screens";
    EXPECT_FALSE(has("UIManager"));
    Press(Settle().gameObject(), "BtnHome");
    world.Advance(2.5f);
    EXPECT_FALSE(has("UiGameSettle"));
    EXPECT_FALSE(has("UiGameStateTips"));
}

namespace {

Engine::Rect Bounds(const Engine::RectTransform& t) {
    Vector3 c[4];
    t.GetWorldCorners(c);
    return Engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                std::max(c[0].y, c[2].y));
}

// Every shown part of `screen` lies on the 1080 × 1920 canvas; the frame is written out as a
// picture to look at.
void CheckOnScreen(Engine::GameObject& screen, const std::string& picture) {
    const Engine::Rect canvas = Engine::Rect::MinMax(-540, -960, 540, 960);
    std::vector<Engine::GameObject*> open{&screen};
    while (!open.empty()) {
        Engine::GameObject* g = open.back();
        open.pop_back();
        if (!g->activeInHierarchy()) continue;
        const Engine::Rect r = Bounds(g->transform());
        EXPECT_TRUE(r.xMin() >= canvas.xMin() - 0.5f && r.xMax() <= canvas.xMax() + 0.5f &&
                    r.yMin() >= canvas.yMin() - 0.5f && r.yMax() <= canvas.yMax() + 0.5f)
            << picture << ": " << g->name() << " leaves the screen";
        for (const auto& child : g->children()) open.push_back(child.get());
    }
    auto renderer = Engine::CreateOffscreenRenderer({});
    ASSERT_TRUE(renderer);
    Engine::DrawList list;
    Engine::UISystem::Instance().BuildDrawList(list);
    renderer->Draw(list);
    auto file = std::filesystem::temp_directory_path() / (picture + ".png");
    ASSERT_TRUE(renderer->Screenshot(file));
}

} // namespace

TEST(EndScreensPicture, TheScreensFitOnTheCanvas) {
    GameWorld world;
    Actions a;
    Offer(a);
    world.Advance(1.f);
    CheckOnScreen(Revive().gameObject(), "end_revive");
    Press(Revive().gameObject(), "BtnRevive");
    world.Advance(1.f);

    Engine::PlayerPrefs::SetInt("PlayRanks", 120);
    Settlement(world, 1280);
    CheckOnScreen(Settle().gameObject(), "end_settle");
    Press(Settle().gameObject(), "BtnRestGame");
    world.Advance(1.f);

    Tip().ShowTips(ConfigManager::Instance().GetKey("cannot_put_block_tips"), nullptr, "");
    auto* banner = NoxUtils::UIManager::Instance->OpenWindow<UiNewGameScoreAnim>();
    banner->Open(nullptr);
    world.Advance(1.f);
    CheckOnScreen(Tip().gameObject(), "end_tip");
    // The banner slides in from beyond the left edge: only its resting place is checked.
    CheckOnScreen(*banner->newIcon.Get(), "end_banner");
}
