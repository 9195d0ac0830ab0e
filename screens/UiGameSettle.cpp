/*
 * Fills and opens the end-of-run screen, then settles the score against the stored best.
 * ShowSettleMsgUi is the way in: it shows the object, reads gems and score from the running
 * GameManager, writes the labels and passes the score to PlayTextAnim, which also saves it.
 * m_rollEndToken is the state kept between settlements; it ties the end-of-roll action to the
 * latest one. A label, roll or effect that is not set skips its own step and leaves the rest
 * working.
 */
#include "screens/UiGameSettle.h"

#include <string>

#include "core/run/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/i18n/Format.h"
#include "model/GameUtlis.h"
#include "progress/GameData.h"
#include "ranking/UI_StudentInfo.h"
#include "screens/DialogButtons.h"
#include "widgets/UIPopAnimate.h"
#include "widgets/UIRollNumber.h"

namespace Block {

using NoxUtils::AudioManager;
using NoxUtils::E_AudioType;

namespace {
// 0 while the ranking is missing from the scene.
int ProvinceRank() {
    return UI_StudentInfo::I ? UI_StudentInfo::I->GetRankNum() : 0;
}
} // namespace

void UiGameSettle::Start() {
    StartDialogButtons(transform(), btnAnim.Get());
}

void UiGameSettle::ShowSettleMsgUi() {
    AudioManager::Instance().StopBGM(false, 0.5f);
    gameObject().SetActive(true);
    // The tag stays hidden until the score roll ends, so one left over from an earlier new best
    // cannot show beside a number that is still rolling.
    if (auto* tag = newHistoryTag.Get()) tag->gameObject().SetActive(false);
    float gems = 0;
    int score = 0;
    // Without a game manager both values stay 0 and the screen still opens, so the player can
    // leave it.
    if (auto* game = GameManager::Instance) {
        gems = game->levelConfig.GemNum;
        score = game->levelConfig.GameScore();
    }
    auto& config = ConfigManager::Instance();
    if (auto* text = gemNum.Get())
        text->SetText(NoxUtils::I18n::Format(config.GetKey("gem_getNum_tips"), gems));
    if (auto* text = rankNum.Get()) {
        const int rank = ProvinceRank();
        // A rank of 0 or less, which includes a missing ranking, takes the text that needs no
        // number; rank 12 goes through the format string instead.
        text->SetText(rank <= 0 ? config.GetKey("rank_num_tips11")
                                : NoxUtils::I18n::Format(config.GetKey("rank_num_tips04"), rank));
    }
    if (auto* p = pop.Get()) p->PopStart();
    PlayTextAnim(score);
    GameData::Instance().UpDateTaskValue(3, score);
    PlayTitleAnim();
}

void UiGameSettle::PlayTextAnim(int score) {
    const int best = GameUtlis::GetHistoryScore();
    // Strictly greater: with a best of 500, a score of 500 is no new best and 501 is one. The old
    // best has to be read before SaveHistoryScore runs at the end of this method, as both rolls
    // and the tag depend on it.
    const bool newBest = best < score;
    if (newBest) {
        if (auto* fx = maxEffect.Get()) fx->Play();
        if (auto* fx = fireworkCluster.Get()) fx->Play();
    }
    AudioManager::Instance().Play(E_AudioType::E_NumAdd, 1, false);
    if (auto* roll = gameScore.Get()) {
        // The end-of-roll action of an earlier settlement must not run again for this one.
        if (m_rollEndToken != 0) roll->scrollEndEvent.Remove(m_rollEndToken);
        // The action holds a copy of the reference, not this screen, and looks the tag up when the
        // roll ends. The tag may be gone by then; the sound still plays.
        Engine::Ref<Engine::RectTransform> tag = newHistoryTag;
        m_rollEndToken = roll->scrollEndEvent.Add([tag, newBest] {
            if (auto* t = tag.Get()) {
                t->SetLocalScale({0, 0, 0});
                t->gameObject().SetActive(newBest);
                Engine::Tweens::DOScale(*t, 1.0f, 0.3f);
            }
            AudioManager::Instance().Play(E_AudioType::E_NumAdd2, 1, false);
        });
        // Roll up from nothing each time.
        roll->SetTargetValue(0);
        // Stop between the two targets makes the first one the starting point, so the order of
        // these calls matters.
        roll->Stop();
        roll->SetTargetValue(static_cast<float>(score));
    }
    if (auto* roll = oldHistoryScore.Get()) {
        // A new best starts at the old one and climbs: best 300 and score 450 roll from 300 to
        // 450. Otherwise the old best is set at once, without a roll.
        if (newBest) {
            roll->SetTargetValue(static_cast<float>(best));
            roll->Stop();
            roll->SetTargetValue(static_cast<float>(score));
        } else {
            roll->ForceSetValue(static_cast<float>(best));
        }
    }
    GameUtlis::SaveHistoryScore(score);
}

void UiGameSettle::PlayTitleAnim() {
    auto* title = titleTran.Get();
    if (!title) return;
    // Starts with no width and 0.6 of its height, so the title opens mostly sideways over half a
    // second.
    title->SetLocalScale({0, 0.6f, 1});
    Engine::Tweens::DOScale(*title, Engine::Vector3{1, 1, 1}, 0.5f);
}

void UiGameSettle::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    // Other names leave before the click sound, so a press on something else stays silent and
    // keeps the dialog open.
    if (name != "BtnHome" && name != "BtnRestGame") return;
    auto& audio = AudioManager::Instance();
    audio.Play(E_AudioType::E_Click1, 1, false);
    if (auto* game = GameManager::Instance) {
        if (name == "BtnHome")
            game->OpenHomeUi();
        else
            game->PlayGame();
    }
    if (auto* p = pop.Get()) p->PopEnd();
    audio.Play(E_AudioType::E_Click2, 1, false);
}

void UiGameSettle::OnDestroy() {
    // The roll widget may outlive this screen, so its list must not keep the action. The zeroed
    // token then marks that nothing is registered.
    if (auto* roll = gameScore.Get(); roll && m_rollEndToken != 0)
        roll->scrollEndEvent.Remove(m_rollEndToken);
    m_rollEndToken = 0;
}

void UiGameSettle::OnCloned(const Engine::CloneMap& map) {
    pop.Remap(map);
    gameScore.Remap(map);
    oldHistoryScore.Remap(map);
    rankNum.Remap(map);
    gemNum.Remap(map);
    btnAnim.Remap(map);
    titleTran.Remap(map);
    highestTran.Remap(map);
    newHistoryTag.Remap(map);
    maxEffect.Remap(map);
    fireworkCluster.Remap(map);
    // A copied token would name an action registered by the source object. With 0 the clone skips
    // the removal at its first settlement and registers its own.
    m_rollEndToken = 0;
}

} // namespace Block
