/*
 * Builds a small canvas scene in code and drives it with two behaviours. The builder is registered
 * under the scene's name and makes the picture, text and button objects through the local helpers,
 * which fall back to plain colours when art is missing. Button clicks reach DemoCounter through
 * listeners; it changes the count, writes it to the preference store and then rewrites the label.
 * DemoDraggable works apart from that: the offset taken when a drag begins is used by each move
 * until the drag ends.
 */
#include "content/DemoScene.h"

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace Content {

using namespace Engine;

namespace {

constexpr const char* kAtlas = "UIAtlas";
// Loading, adding and resetting all use this key; changing it makes the stored count start again
// from 0.
constexpr const char* kTapsKey = "DemoTaps";

GameObject& Place(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& g = GameObject::Create(name, &parent);
    g.transform().SetAnchoredPosition(position);
    g.transform().SetSizeDelta(size);
    return g;
}

// A picture from the UI atlas, or a plain colour when the atlas or the sprite is missing.
Image& AddPicture(GameObject& g, const char* sprite, Color fallback) {
    Image& image = g.AddComponent<Image>();
    if (image.SetSprite(kAtlas, sprite)) {
        // Slicing needs a border: the corners then keep their size while the middle stretches, so
        // one sprite serves both the wide buttons and the tall panel. The fallback colour is set
        // only when no sprite was found, so real art is not tinted.
        if (image.sprite()->HasBorder()) image.SetType(Image::Type::Sliced);
    } else {
        image.SetColor(fallback);
    }
    return image;
}

Text& AddText(GameObject& g, std::string text, int size, Color color) {
    Text& t = g.AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(TextAnchor::MiddleCenter);
    // Text lies over buttons and the drag square, so it must not catch the pointer; the press has
    // to reach the object beneath.
    t.SetRaycastTarget(false);
    return t;
}

// A button: a picture, a label over it, and what a click does.
Button& AddButton(GameObject& parent, const char* name, Vector2 position, const char* sprite, Color fallback,
                  std::string label) {
    GameObject& g = Place(name, parent, position, {560, 150});
    AddPicture(g, sprite, fallback);
    Button& button = g.AddComponent<Button>();
    GameObject& text = GameObject::Create("Text", &g);
    // The label fills the whole button, so its centred alignment centres it on the picture.
    text.transform().Stretch();
    Text& t = AddText(text, std::move(label), 60, Color::white());
    t.SetFontStyle(FontStyle::Bold);
    return button;
}

void BuildDemo(Scene&) {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();

    GameObject& background = GameObject::Create("Background", &root);
    background.transform().Stretch();
    background.AddComponent<Image>().SetColor(Color::FromRGBA32(0x22, 0x33, 0x5E));

    // The three buttons are placed relative to this panel, so moving it moves them too. They are
    // 150 high and 180 apart, which leaves gaps of 30.
    GameObject& panel = Place("Panel", root, {0, -60}, {920, 1140});
    AddPicture(panel, "panel", Color::FromRGBA32(0xF4, 0xF1, 0xEA)).SetRaycastTarget(false);

    AddText(Place("Title", root, {0, 720}, {1000, 170}), "Plintor", 120, Color::white())
        .SetFontStyle(FontStyle::Bold);
    AddText(Place("Subtitle", root, {0, 600}, {1000, 70}), "引擎演示 · Engine demo", 46,
            Color::FromRGBA32(0xB8, 0xC8, 0xF0));

    GameObject& counterObject = Place("TapCount", root, {0, -200}, {800, 90});
    Text& countLabel = AddText(counterObject, "", 54, Color::FromRGBA32(0x33, 0x3A, 0x4D));
    DemoCounter& counter = counterObject.AddComponent<DemoCounter>();
    counter.m_Label = &countLabel;
    // The click listeners hold this Ref and test it before use, rather than keeping a plain
    // reference to the component.
    Ref<DemoCounter> counterRef = &counter;

    AddButton(panel, "BtnStart", {0, 390}, "btn_green", Color::FromRGBA32(0x3F, 0xC8, 0x4A), "开始游戏")
        .onClick()
        .Add([counterRef] {
            if (counterRef) counterRef->Add(1);
        });
    AddButton(panel, "BtnReset", {0, 210}, "btn_blue", Color::FromRGBA32(0x2F, 0x8F, 0xFF), "Reset")
        .onClick()
        .Add([counterRef] {
            if (counterRef) counterRef->ResetCount();
        });
    AddButton(panel, "BtnQuit", {0, 30}, "btn_red", Color::FromRGBA32(0xF2, 0x43, 0x4B), "Quit")
        .onClick()
        .Add([] { Application::Quit(); });

    GameObject& square = Place("DragSquare", root, {0, -400}, {220, 220});
    AddPicture(square, "btn_yellow", Color::FromRGBA32(0xFF, 0xC2, 0x1A));
    square.AddComponent<DemoDraggable>();
    GameObject& squareLabel = GameObject::Create("Label", &square);
    squareLabel.transform().Stretch();
    AddText(squareLabel, "拖我\nDrag me", 40, Color::white());

    AddText(Place("Hint", root, {0, -840}, {1000, 80}), "Drag the square · 拖动方块", 40,
            Color::FromRGBA32(0x9F, 0xB0, 0xD8));
}

} // namespace

void RegisterDemoScene(SceneManager& scenes) {
    scenes.RegisterScene(kDemoSceneName, BuildDemo);
}

void DemoCounter::Awake() {
    // The default of 0 covers a first run, when nothing is stored yet.
    m_Count = PlayerPrefs::GetInt(kTapsKey, 0);
    Show();
}

// The new count is stored on every call, before the label changes. With 4 loaded, Add(1) stores 5
// and then shows "Taps: 5".
void DemoCounter::Add(int taps) {
    m_Count += taps;
    PlayerPrefs::SetInt(kTapsKey, m_Count);
    Show();
}

void DemoCounter::ResetCount() {
    // Zero is written over the stored count, so the next Awake also starts from 0.
    m_Count = 0;
    PlayerPrefs::SetInt(kTapsKey, m_Count);
    Show();
}

void DemoCounter::Show() {
    // Without a label only the display is skipped; the count and its stored value still change.
    if (m_Label) m_Label->SetText(fmt::format("Taps: {}", m_Count));
}

void DemoDraggable::OnBeginDrag(PointerEventData& eventData) {
    // The drag starts a little way from the press: keep the spot that was pressed under the finger.
    m_GrabOffset = Vector2(transform().position()) - eventData.pressPosition;
    transform().SetLocalScale({1.1f, 1.1f, 1});
}

void DemoDraggable::OnDrag(PointerEventData& eventData) {
    // With the pivot at (0, -400) and the press at (30, -380), the offset is (-30, -20); a pointer
    // at (100, -300) then puts the pivot at (70, -320).
    transform().SetPosition(eventData.position + m_GrabOffset);
}

void DemoDraggable::OnEndDrag(PointerEventData&) {
    // The scale goes back to one, not to a remembered value, so a different resting scale would be
    // lost after the first drag. The square stays where it was dropped.
    transform().SetLocalScale(Vector3::one());
}

} // namespace Content
