#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace NoxUtils {
class UIPopAnimate;
class UISwitchChild;
} // namespace NoxUtils

namespace Block {

// The settings window of the resident top bar: the app's version, the sound and music switches
// (the audio manager's, which stores them), the two policy pages in the system browser, the
// game's language (中文 / English, switched at once and stored) and a close button.
class UiSetting : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    Engine::Ref<NoxUtils::UIPopAnimate> pop;
    Engine::Ref<Engine::Text> levelName;
    Engine::Ref<Engine::Image> icon, fillImage;
    Engine::Ref<Engine::Text> txtVersion;
    Engine::Ref<Engine::Text> qqTex, nameTex;
    Engine::Ref<NoxUtils::UISwitchChild> scSound, scMusic; // index 0 on, 1 off
    Engine::Ref<NoxUtils::UISwitchChild> scMarks;          // the colour-blind marks: 0 on, 1 off
    Engine::Ref<Engine::Image> playerIcon;
    std::string qqStr; // a support contact that ClickCopyBtn copies; empty: none
    Engine::Ref<Engine::GameObject> userId;
    Engine::Ref<Engine::Text> playerId;
    int clickTimes = 0;       // presses of "btnHeader" within the last second
    float timeLast_click = 1; // time left in that second
    // The language row: index 0 Chinese, 1 English.
    Engine::Ref<NoxUtils::UISwitchChild> scLang;
    // The pages "btnYinSi" and "btnYongHu" open; the builder takes them from the shell's settings.
    std::string userPrivacy, userAgreement;

    // Right after the window is opened: hides the user id, pops the window in and shows the
    // switches as the audio manager has them.
    void Init();
    void Close();
    // Puts qqStr on the clipboard when it is set.
    void ClickCopyBtn();

    void Start() override;
    void Update() override;
    // Only forgets a run of clicks after a while: nothing to draw.
    double NextChangeIn() const override { return kNever; }
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowLanguage();
    void OpenPage(const std::string& url);
    bool m_wired = false;
};

} // namespace Block
