#include "core/effects/EffectsManager.h"

#include "core/board/BoardRoot.h"
#include "core/effects/EncourageAnim.h"
#include "core/run/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/MyRandom.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"

#include "widgets/UIRollNumber.h"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace Block {

using namespace Engine;

namespace {

// Without a running game manager the atlas is loaded directly from the resources, so a picture can
// still be found.
std::shared_ptr<Sprite> AtlasSprite(const std::string& atlasName, const std::string& spriteName) {
    std::shared_ptr<SpriteAtlas> atlas = GameManager::Instance
                                             ? GameManager::Instance->GetSpriteAtlas(atlasName)
                                             : Resources::LoadAtlas(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

// Takes an object from a pool the scene should have set; null, with the reason logged, when not.
GameObject* Take(BhvEasyPool* pool, const char* what) {
    GameObject* obj = pool ? pool->Get() : nullptr;
    if (!obj) spdlog::error("effects: no {} to show, the pool is missing or has no template", what);
    return obj;
}

void PlayParticles(GameObject& obj) {
    for (ParticleSystem* ps : obj.GetComponentsInChildren<ParticleSystem>(true)) ps->Restart();
}

Text* TextOf(GameObject& obj) {
    return obj.GetComponentInChildren<Text>(true);
}

// "e_Great" → "encourage_great", the word's key in the language table.
std::string EncourageKey(const std::string& word) {
    // The rfind from position 0 is a prefix test: only a leading e_ is cut off, and a word without
    // it keeps its full text.
    std::string key = "encourage_" + (word.rfind("e_", 0) == 0 ? word.substr(2) : word);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

// A word other than the three tested here gets the last colour.
Color EncourageColour(const std::string& word) {
    using NoxUtils::E_AudioType;
    if (word == E_AudioType::E_Good) return Color::FromRGBA32(0x6C, 0xE8, 0x5A);
    if (word == E_AudioType::E_Great) return Color::FromRGBA32(0x4F, 0xAF, 0xFF);
    if (word == E_AudioType::E_Amazing) return Color::FromRGBA32(0xC5, 0x8C, 0xFF);
    return Color::FromRGBA32(0xFF, 0x63, 0x6B);
}

} // namespace

void EffectsManager::Awake() {
    I = this;
    // When either reference is missing effectPool stays null, so its users must test it first, as
    // OnDestroy does.
    if (blockDesEffect && effectParent)
        effectPool =
            std::make_unique<EffectObjectPool>(blockDesEffect->gameObject(), *effectParent, kBurstsInAdvance);
    else
        spdlog::error("effects: the burst template or its parent is missing; cleared cells will not burst");
}

void EffectsManager::OnDestroy() {
    // Bursts still lent out are not on the stack and are not destroyed by this call.
    if (effectPool) effectPool->Clear();
    if (I == this) I = nullptr;
}

const RectTransform* EffectsManager::ScoreDisplay() {
    return I ? I->scoreDisplay.Get() : nullptr;
}

// Finds the point just right of the score, at the display's own height, or beside a fixed point
// when there is no display. With corner x values of -80, -80, 120 and 120 the right edge is 120,
// and the gap is added to that.
Vector3 EffectsManager::ScoreLanding() {
    const RectTransform* display = ScoreDisplay();
    if (!display) return kScoreDisplayPoint + Vector3{kBesideScoreGap, 0, 0};
    Vector3 corners[4];
    display->GetWorldCorners(corners);
    float right = corners[0].x;
    for (const Vector3& c : corners) right = std::max(right, c.x);
    return {right + kBesideScoreGap, display->position().y, 0};
}

// ---- the flying score number

void EffectsManager::ShowDigits(GameObject& number, const std::string& text, int state) {
    GameObject* root = number.Find("numRoot");
    GameObject* digit = number.Find("Num");
    if (!root || !digit) {
        spdlog::error("effects: the score number has no 'numRoot' or no 'Num'");
        return;
    }
    // Digits left from a longer number must not stay visible: after 1250, the text 90 shows two
    // children and leaves the other two hidden.
    for (auto& child : root->children()) child->SetActive(false);
    // States above 6 share digit set 6. State 9 with the text 12 asks for the sprites 6-1 and 6-2.
    const int set = std::min(state, 6);
    for (size_t k = 0; k < text.size(); ++k) {
        // Existing digit children are reused by position, and a copy of the template is added only
        // when the text is longer than any before it.
        GameObject* d = k < root->childCount() ? root->child(k) : &Instantiate(*digit, root);
        if (auto* image = d->GetComponent<Image>()) {
            if (auto sprite = AtlasSprite("NumSpriteAtlas", fmt::format("{0}-{1}", set, text[k])))
                image->SetSprite(std::move(sprite));
            // Digits differ in width, so the size is taken again after each change of sprite.
            image->SetNativeSize();
        }
        d->SetActive(true);
    }
}

void EffectsManager::PlayNumBerTips(float num, int state, Vector3 dragPos, const RectTransform& endTran,
                                    Action callback) {
    // The target's position is read once, at launch; the number does not follow a target that
    // moves later.
    PlayNumBerTips(num, state, dragPos, endTran.position(), std::move(callback));
}

// Flies the number from dragPos to endPos and runs the callback on landing. The callback also
// runs, at once, when num is not positive or no object can be taken, so the caller can hang its
// scoring on it.
void EffectsManager::PlayNumBerTips(float num, int state, Vector3 dragPos, Vector3 endPos, Action callback) {
    if (num <= 0) {
        if (callback) callback();
        return;
    }
    GameObject* obj = Take(numPool.Get(), "score number");
    if (!obj) {
        if (callback) callback(); // the points must not be lost with the picture
        return;
    }
    const std::string text = ToText(num);
    ShowDigits(*obj, text, state);

    RectTransform& t = obj->transform();
    // A pooled object can still carry the scale and tweens of its last use, so both are reset
    // before the new flight.
    Tweens::Manager().Kill(t);
    t.SetLocalScale(Vector3::zero());
    t.SetPosition(dragPos);
    // Read after SetPosition, since the rise is in local units and the earlier local height
    // belongs to the last use.
    const float upY = t.localPosition().y + 100;

    Ref<EffectsManager> self(this);
    Ref<BhvEasyPool> pool = numPool;
    Ref<GameObject> number(obj);
    // Append starts after what is already queued and Join starts together with the last appended
    // tween. After a 0.2 s wait the number grows until 0.5 s while rising until 0.4 s, settles by
    // 0.7 s, and reaches endPos at 1.2 s. The joined shrink lasts until 1.5 s, and only then does
    // OnComplete run.
    auto seq = Tweens::Sequence();
    seq.AppendInterval(0.2f);
    seq.Append(Tweens::DOScale(t, Vector3{1.2f, 1.2f, 0}, 0.3f));
    seq.Join(Tweens::DOLocalMoveY(t, upY, 0.2f));
    seq.Append(Tweens::DOScale(t, 1.f, 0.2f));
    seq.Append(Tweens::DOMove(t, endPos, 0.5f));
    seq.Join(Tweens::DOScale(t, Vector3{0.3f, 0.3f, 0}, 0.8f));
    // References are captured instead of bare pointers because the manager, the pool or the number
    // may be destroyed before the flight ends. The points are booked first, so the text appears
    // beside a score that already had its callback.
    seq.SetTarget(&t).OnComplete([self, pool, number, text, callback = std::move(callback)] {
        if (callback) callback();
        if (pool) pool->Put(number.Get());
        if (self) self->PlayAddScoreNum(text);
    });
}

void EffectsManager::PlayAddScoreNum(const std::string& num) {
    GameObject* obj = Take(numTxtPool.Get(), "\"+N\" text");
    if (!obj) return;
    if (Text* text = TextOf(*obj)) text->SetText("+" + num);
    RectTransform& t = obj->transform();
    Tweens::Manager().Kill(t);
    t.SetLocalScale(Vector3::zero());
    // Worked out when the text starts, so it uses the display's present edge and not the one at
    // the number's launch.
    const Vector3 from = ScoreLanding();
    t.SetPosition(from);
    Ref<BhvEasyPool> pool = numTxtPool;
    Ref<GameObject> shown(obj);
    Tweens::DOScale(t, 1.f, 1.f);
    // Growth and rise both last one second, so the end of the rise can serve as the end of the
    // whole effect.
    Tweens::DOMove(t, from + Vector3{0, kAddScoreRise, 0}, 1.f).OnComplete([pool, shown] {
        if (pool) pool->Put(shown.Get());
    });
}

// ---- words, booms and delays

void EffectsManager::PlayEncourageTips(const std::string& iconName) {
    // A new word takes the place of one still showing: two words are never drawn over each other.
    if (BhvEasyPool* pool = encouragePool.Get()) ReturnShown(*pool);
    GameObject* obj = Take(encouragePool.Get(), "encouragement word");
    if (!obj) return;
    if (GameObject* word = obj->Find("Word"))
        if (auto* text = word->GetComponent<Text>()) {
            text->SetText(ConfigManager::Instance().GetKey(EncourageKey(iconName)));
            text->SetColor(EncourageColour(iconName));
        }
    if (auto* anim = obj->GetComponent<EncourageAnim>()) anim->Play();
    // Returned by a timer, whatever the word's animation does. The pool is known to be set here,
    // because Take gave an object.
    encouragePool->Put(obj, 2.f);
}

void EffectsManager::PlayBoomEffect(Vector3 pos) {
    GameObject* obj = Take(boomPool.Get(), "boom");
    if (!obj) return;
    spdlog::debug("boom at ({0}, {1}, {2})", pos.x, pos.y, pos.z);
    obj->transform().SetPosition(pos);
    PlayParticles(*obj);
    boomPool->Put(obj, 3.f);
}

// Calls back score numbers, added-amount texts (those for diamonds too, as they share a pool) and
// words. Flying icons, booms, stars and bombs are left to their own returns.
void EffectsManager::StopRunEffects() {
    for (BhvEasyPool* pool : {numPool.Get(), numTxtPool.Get(), encouragePool.Get()})
        if (pool) ReturnShown(*pool);
}

// The timers must stop before the objects go back: an old two-second return left running could
// take away a word that has just been shown again from the same object.
void EffectsManager::ReturnShown(BhvEasyPool& pool) {
    pool.StopAllCoroutines(); // the delayed returns of what is shown
    for (auto& child : pool.gameObject().children())
        if (child->activeSelf()) Tweens::Manager().Kill(*child);
    pool.PutAll();
}

// The callback is taken by value, so it lives in the coroutine's frame and survives the wait.
Coroutine EffectsManager::DelayCallback(Action callback, float time) {
    co_await WaitForSeconds{time};
    if (callback) callback();
}

// ---- reward fly-outs

float EffectsManager::CalculateTotalLength(const std::vector<Vector3>& path) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += Vector3::Distance(path[i - 1], path[i]);
    return total;
}

// Launches count icons from one point, each scattering first and then flying a curve to endPos.
// Icon i waits i * 0.05 s longer, so they arrive as a stream. If the pool cannot supply one, the
// rest are skipped and those already launched fly on.
void EffectsManager::FlyIcons(FlyIcon kind, int count, Vector3 dragPos, Vector3 endPos) {
    const bool redPacket = kind == FlyIcon::RedPacket;
    Ref<BhvEasyPool> pool = redPacket ? rbIconPool : diamondPool;
    for (int i = 0; i < count; ++i) {
        GameObject* icon = Take(pool.Get(), redPacket ? "red-packet icon" : "diamond icon");
        if (!icon) return;
        RectTransform& t = icon->transform();
        Tweens::Manager().Kill(t);
        if (redPacket) {
            t.SetLocalScale({1.5f, 1.5f, 1});
        } else {
            float r = NoxUtils::MyRandom::Range(0.2f, 0.3f);
            t.SetLocalScale({r, r, 1});
        }
        t.SetPosition(dragPos);

        Vector3 p0{dragPos.x, dragPos.y + 100, 0};
        Vector3 p2 = endPos;
        // The middle point is the midpoint shifted by up to 200 units on each axis, which gives
        // every icon a curve of its own.
        Vector3 p1 =
            (p0 + p2) * 0.5f + Vector3{Random::Range(-200.f, 200.f), Random::Range(-200.f, 200.f), 0};
        std::vector<Vector3> path{p0, p1, p2};
        // Timed at 800 units a second along the straight legs: a path of 1200 units takes 1.5 s.
        const float travel = CalculateTotalLength(path) / 800;
        const Vector3 scatter = dragPos + Vector3(Random::insideUnitCircle() * 150);
        const float wait = static_cast<float>(i) * 0.05f;

        Ref<GameObject> shown(icon);
        auto seq = Tweens::Sequence();
        seq.Append(Tweens::DOMove(t, scatter, 0.2f));
        seq.Insert(0.1f, Tweens::DOScale(t, redPacket ? Vector3{2, 2, 1} : Vector3{0.5f, 0.5f, 1}, 0.1f));
        seq.AppendInterval(wait);
        seq.Append(Tweens::DOPath(t, path, travel, PathType::CatmullRom, 10).SetEase(Ease::Linear));
        // The flight runs from 0.2 + wait to 0.2 + wait + travel, and this shrink ends 0.2 s
        // before it does. For icon 3 with a travel of 1 s, the wait is 0.15 s, the shrink runs
        // from 1.05 to 1.15 s and the flight ends at 1.35 s, all after the initial delay of 0.3 s.
        seq.Insert(wait + 0.1f + travel - 0.2f,
                   Tweens::DOScale(t, redPacket ? Vector3{1.5f, 1.5f, 1} : Vector3{0.4f, 0.4f, 1}, 0.1f));
        seq.SetDelay(0.3f).SetTarget(&t).OnComplete([pool, shown, redPacket] {
            NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::e_Flyitem, 1, false);
            if (pool) pool->Put(shown.Get());
            BoardRoot* board = BoardRoot::Ins;
            // Runs once for each diamond icon that lands, not once per reward; red packets do not
            // report here.
            if (!redPacket && board && board->screens.diamondArrived) board->screens.diamondArrived();
        });
    }
}

void EffectsManager::PlayRBIconPoolTips(int num, int /*state*/, Vector3 dragPos, const RectTransform& endTran,
                                        Action callback) {
    if (num <= 0) {
        if (callback) callback();
        return;
    }
    FlyIcons(FlyIcon::RedPacket, FlyItemGameRedPacketNum, dragPos, endTran.position());
    // The callback has its own timer and does not wait for the icons, so it also comes when none
    // could be taken.
    Tweens::DelayedCall(0.8f, std::move(callback)).SetTarget(this);
}

void EffectsManager::PlayDiamondIconPoolTips(float num, Vector3 dragPos, Action callback) {
    if (num <= 0) {
        if (callback) callback();
        return;
    }
    // The fixed point stands in when the scene has no diamond button.
    Vector3 endPos = kDiamondButtonPoint;
    if (diamondButton) endPos = diamondButton->position();
    FlyIcons(FlyIcon::Diamond, FlyItemDiamondNum, dragPos, endPos);
    Tweens::DelayedCall(1.f, std::move(callback)).SetTarget(this);
}

void EffectsManager::PlayAddDiamondNum(const std::string& num, const RectTransform& tarn) {
    GameObject* obj = Take(numTxtPool.Get(), "\"+N\" text");
    if (!obj) return;
    if (Text* text = TextOf(*obj)) text->SetText("+" + num);
    RectTransform& t = obj->transform();
    Tweens::Manager().Kill(t);
    t.SetLocalScale(Vector3::zero());
    // Starts on the given target itself, unlike the score text, and rises 50 local units from
    // there.
    t.SetPosition(tarn.position());
    Ref<BhvEasyPool> pool = numTxtPool;
    Ref<GameObject> shown(obj);
    Tweens::DOScale(t, 1.f, 1.f);
    Tweens::DOLocalMoveY(t, t.localPosition().y + 50, 1.f).OnComplete([pool, shown] {
        if (pool) pool->Put(shown.Get());
    });
}

// ---- stars and bombs of the remove item

GameObject* EffectsManager::GetStarEffect() {
    return Take(startPool.Get(), "star");
}

void EffectsManager::PutStarEffect(GameObject* obj) {
    if (startPool) startPool->Put(obj);
}

GameObject* EffectsManager::GetBombIcon() {
    return Take(bombIconPool.Get(), "bomb icon");
}

void EffectsManager::PutBombIcon(GameObject* obj) {
    if (bombIconPool) bombIconPool->Put(obj);
}

} // namespace Block
