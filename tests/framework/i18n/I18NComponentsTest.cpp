/*
 * Exercises the components that adapt a scene to the language: one shows the child object named
 * after it, the other swaps a set of sprites. Both apply the language when enabled and then follow
 * the language-changed event, so the tests also count its listeners to see that they subscribe
 * once and leave when destroyed. A small word file gives the service its English and Chinese
 * texts.
 */
#include "tests/framework/i18n/I18nFixture.h"

#include "engine/core/GameObject.h"
#include "framework/i18n/I18NFrameIndex.h"
#include "framework/i18n/I18NNode.h"

using namespace NoxUtils::I18n;

namespace {

class I18NComponentsTest : public I18nTesting::I18nFixture {
protected:
    // The base SetUp runs first, as the two Write calls are helpers of that fixture.
    void SetUp() override {
        I18nFixture::SetUp();
        // The row below the header is not read as data, so it is left blank here.
        WriteFile("lang/Words.csv", "key,EN,ZH\n\nhello,Hello,你好\n");
        WriteConfig(R"("langWordFile": "lang/Words")");
    }
};

// A frame switcher as the widget kit provides one.
class FakeFrames : public Engine::Behaviour, public IFrameSprites {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    // Counts the calls, because putting back an equal set could not be seen from the sprites
    // alone.
    int sets = 0;
    const std::vector<std::shared_ptr<Engine::Sprite>>& FrameSprites() const override { return sprites; }
    void SetFrameSprites(std::vector<std::shared_ptr<Engine::Sprite>> s) override {
        sprites = std::move(s);
        ++sets;
    }
};

std::shared_ptr<Engine::Sprite> MakeSprite(const char* name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Names of the direct children that are switched on themselves; activeSelf ignores whether the
// node is active.
std::vector<std::string> Shown(const Engine::GameObject& node) {
    std::vector<std::string> names;
    for (const auto& child : node.children())
        if (child->activeSelf()) names.push_back(child->name());
    return names;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites) {
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s->name);
    return names;
}

} // namespace

TEST_F(I18NComponentsTest, NodeShowsTheChildOfTheLanguage) {
    I18N::OverrideLanguage("zh");
    auto& node = Engine::GameObject::Create("Title");
    // Names match the language whatever their case, but as a whole: "Zh_Old" starts like zh and
    // still has to be hidden.
    for (const char* name : {"en", "zh", "Zh_Old", "other"}) Engine::GameObject::Create(name, &node);
    // Others may be subscribed already, so the checks compare with this count and not with fixed
    // numbers.
    const size_t listeners = I18N::OnLanguageChanged().size();
    node.AddComponent<I18NNode>();
    EXPECT_EQ(Shown(node), std::vector<std::string>{"zh"});
    EXPECT_EQ(I18N::OnLanguageChanged().size(), listeners + 1);

    I18N::Instance().setLanguage(LanguageCode::EN);
    EXPECT_EQ(Shown(node), std::vector<std::string>{"en"});

    // Enabled again: subscribed once, and the current language shown.
    node.SetActive(false);
    // The switch happens while the node is inactive, so activating it has to bring the display up
    // to date.
    I18N::Instance().setLanguage(LanguageCode::ZH);
    node.SetActive(true);
    EXPECT_EQ(Shown(node), std::vector<std::string>{"zh"});
    EXPECT_EQ(I18N::OnLanguageChanged().size(), listeners + 1);

    Engine::DestroyImmediate(&node);
    EXPECT_EQ(I18N::OnLanguageChanged().size(), listeners);
}

TEST_F(I18NComponentsTest, FrameIndexSwapsTheSpriteSetOfTheLanguage) {
    I18N::OverrideLanguage("EN");
    auto& go = Engine::GameObject::Create("Badge");
    // Inactive while it is put together, so that sprites and entries are in place when the
    // component is first enabled.
    go.SetActive(false);
    auto& frames = go.AddComponent<FakeFrames>();
    frames.sprites = {MakeSprite("off"), MakeSprite("on")};
    auto& localized = go.AddComponent<I18NFrameIndex>();
    localized._spritesList = {{LanguageCode::ZH, {MakeSprite("关"), MakeSprite("开")}}};
    go.SetActive(true);
    EXPECT_EQ(localized.frameIndex(), &frames);
    // The sprites found on the switcher are kept as the default set. They are what a language
    // without an entry gets back.
    EXPECT_EQ(Names(localized._defaultSprites), (std::vector<std::string>{"off", "on"}));
    EXPECT_EQ(Names(frames.sprites), (std::vector<std::string>{"off", "on"}));

    I18N::Instance().setLanguage(LanguageCode::ZH);
    EXPECT_EQ(Names(frames.sprites), (std::vector<std::string>{"关", "开"}));
    I18N::Instance().setLanguage(LanguageCode::JP); // no entry: the default set
    EXPECT_EQ(Names(frames.sprites), (std::vector<std::string>{"off", "on"}));

    const size_t listeners = I18N::OnLanguageChanged().size();
    Engine::DestroyImmediate(&go);
    // One fewer: the component has unsubscribed, and a later change cannot reach the destroyed
    // object.
    EXPECT_EQ(I18N::OnLanguageChanged().size(), listeners - 1);
}

TEST_F(I18NComponentsTest, FrameIndexWithoutEntriesChangesNothing) {
    auto& go = Engine::GameObject::Create("Plain");
    go.SetActive(false);
    auto& frames = go.AddComponent<FakeFrames>();
    frames.sprites = {MakeSprite("a")};
    go.AddComponent<I18NFrameIndex>();
    go.SetActive(true);
    I18N::Instance().setLanguage(LanguageCode::ZH);
    // Neither enabling nor the change to Chinese may call SetFrameSprites when there are no
    // entries.
    EXPECT_EQ(frames.sets, 0);

    // And with no switcher on the object it does nothing at all.
    auto& lone = Engine::GameObject::Create("Lone");
    // This object is active already and has no FakeFrames beside the component. It is then given
    // an entry for ZH, and the change of language must cope with the missing switcher.
    auto& localized = lone.AddComponent<I18NFrameIndex>();
    localized._spritesList = {{LanguageCode::ZH, {MakeSprite("x")}}};
    I18N::Instance().setLanguage(LanguageCode::EN);
    EXPECT_EQ(localized.frameIndex(), nullptr);
}

TEST_F(I18NComponentsTest, CopiesFollowTheLanguageOnTheirOwn) {
    auto& node = Engine::GameObject::Create("Title");
    for (const char* name : {"en", "zh"}) Engine::GameObject::Create(name, &node);
    node.AddComponent<I18NNode>();
    // The copy carries its own I18NNode, which must subscribe for itself and switch its own
    // children, not those of the source.
    auto& copy = Engine::Instantiate(node);
    I18N::Instance().setLanguage(LanguageCode::ZH);
    EXPECT_EQ(Shown(node), std::vector<std::string>{"zh"});
    EXPECT_EQ(Shown(copy), std::vector<std::string>{"zh"});
}
