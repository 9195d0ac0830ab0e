/*
 * Turns ArmatureData into child images and poses them one frame at a time. SetData prepares the
 * data and calls Build, which makes the bone images in the order of the data's bones, so one index
 * serves both lists. Update advances the animation, which calls back into ShowFrame for pictures
 * and Dispatch for events. ShowFrame gets its sprites through SpriteNamed, whose cache lasts until
 * the next Build.
 */
#include "engine/skeletal/Armature.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <spdlog/spdlog.h>

namespace Engine {

Armature::Armature() : m_Animation(*this) {}

// The copied animation still points at `other`, hence the Rebind. Its state stays valid because
// both armatures share the same data. Listeners are not copied, and the image references lead to
// the original's children until OnCloned remaps them.
Armature::Armature(const Armature& other)
    : Behaviour(other), m_Data(other.m_Data), m_Atlas(other.m_Atlas), m_Animation(other.m_Animation),
      m_Display(other.m_Display), m_Bones(other.m_Bones), m_Sprites(other.m_Sprites) {
    m_Animation.Rebind(*this);
}

void Armature::SetData(std::shared_ptr<ArmatureData> data, std::shared_ptr<SpriteAtlas> atlas) {
    m_Data = std::move(data);
    m_Atlas = std::move(atlas);
    // Must come before Build: ShowFrame places keys by the boneIndex that Prepare fills in.
    if (m_Data) m_Data->Prepare();
    Build();
}

void Armature::Build() {
    // The playing state points into the earlier data, which SetData may just have released, so it
    // is dropped first. This also ends an Advance whose listener called SetData.
    m_Animation.Forget();
    // The same name may mean another sprite in the new atlas.
    m_Sprites.clear();
    // The children of an earlier figure go now, so the new ones can take their names.
    if (Image* old = m_Display.Get()) DestroyImmediate(&old->gameObject());
    for (auto& b : m_Bones)
        if (Image* old = b.Get()) DestroyImmediate(&old->gameObject());
    m_Display.Reset();
    m_Bones.clear();
    if (!m_Data) return;
    if (!m_Atlas && !m_Data->atlas.empty()) m_Atlas = Resources::LoadAtlas(m_Data->atlas);

    transform().SetSizeDelta(m_Data->size);
    GameObject& display = GameObject::Create("Display", &gameObject());
    display.transform().Stretch();
    Image& body = display.AddComponent<Image>();
    body.SetRaycastTarget(false);
    m_Display = &body;
    for (auto& boneData : m_Data->bones) {
        GameObject& boneObject = GameObject::Create(boneData.name, &gameObject());
        Image& image = boneObject.AddComponent<Image>();
        image.SetRaycastTarget(false);
        m_Bones.emplace_back(&image);
    }
    // Shown directly rather than through Play, so the animation has no state and raises no events
    // yet.
    if (!m_Data->animations.empty() && !m_Data->animations.front().frames.empty())
        ShowFrame(m_Data->animations.front(), 0);
    else
        body.SetEnabled(false);
}

std::shared_ptr<Sprite> Armature::SpriteNamed(const std::string& spriteName) {
    if (spriteName.empty()) return nullptr;
    auto it = m_Sprites.find(spriteName);
    if (it != m_Sprites.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (m_Atlas && m_Atlas->HasSprite(spriteName))
        sprite = m_Atlas->GetSprite(spriteName);
    else
        spdlog::warn("armature '{}': no sprite '{}' in atlas '{}'", m_Data ? m_Data->name : std::string(),
                     spriteName, m_Atlas ? m_Atlas->name() : std::string("(none)"));
    // Null results are cached too, so the warning above is not repeated for each frame.
    m_Sprites.emplace(spriteName, sprite); // a missing one is told once
    return sprite;
}

void Armature::ShowFrame(const ArmatureAnimationData& anim, int frame) {
    // Play asks for frame 0 even of an animation without frames; that request ends here and leaves
    // the picture as it was.
    if (frame < 0 || frame >= anim.frameCount()) return;
    const ArmatureFrameData& f = anim.frames[frame];
    if (Image* body = m_Display.Get()) {
        auto sprite = SpriteNamed(f.sprite);
        // Has to precede the move below, which empties `sprite`.
        body->SetEnabled(sprite != nullptr);
        body->SetSprite(std::move(sprite));
    }
    // Every bone starts from its rest pose; the frame's keys pose the ones it moves.
    std::vector<const ArmatureBoneKey*>& keys = m_PoseScratch;
    // The scratch vector is kept between calls to reuse its memory, but its pointers lead into `f`
    // and are meaningful only during this call. If two keys pose the same bone, the later one
    // wins.
    keys.assign(m_Data->bones.size(), nullptr);
    for (auto& key : f.bones)
        if (key.boneIndex >= 0 && key.boneIndex < static_cast<int>(keys.size())) keys[key.boneIndex] = &key;
    for (size_t i = 0; i < m_Bones.size() && i < m_Data->bones.size(); ++i) {
        Image* image = m_Bones[i].Get();
        if (!image) continue;
        const ArmatureBoneData& rest = m_Data->bones[i];
        const ArmatureBoneKey* key = keys[i];
        Vector2 position = rest.position, scale = rest.scale;
        float rotation = rest.rotation;
        const std::string* spriteName = &rest.sprite;
        if (key) {
            // Offsets and rotations add to the rest pose: a bone resting at (30, 10) with an
            // offset of (0, 4) stands at (30, 14). Starting from rest each time keeps offsets from
            // piling up over frames.
            position += key->offset;
            rotation += key->rotation;
            scale = Vector2::Scale(scale, key->scale);
            if (!key->sprite.empty()) spriteName = &key->sprite;
        }
        RectTransform& t = image->transform();
        t.SetAnchoredPosition(position);
        t.SetLocalEulerAngles({0, 0, rotation});
        t.SetLocalScale({scale.x, scale.y, 1});
        auto sprite = SpriteNamed(*spriteName);
        image->SetEnabled(sprite != nullptr);
        image->SetSprite(std::move(sprite));
        // A zero size is taken from the sprite again on each frame, since a key may have switched
        // the sprite.
        if (rest.size != Vector2{})
            t.SetSizeDelta(rest.size);
        else
            image->SetNativeSize();
    }
}

int Armature::AddEventListener(const std::string& type, Listener listener) {
    // Listeners of all types share one event and filter by type themselves, so a token alone is
    // enough to remove one.
    return m_Events.Add([type, listener = std::move(listener)](const ArmatureEvent& e) {
        if (e.type == type) listener(e);
    });
}

void Armature::RemoveEventListener(int token) {
    m_Events.Remove(token);
}

void Armature::Dispatch(const ArmatureEvent& e) {
    // Listeners added by type hear the event before frameEvent() or complete() does. A loop
    // completion reaches only the former.
    m_Events.Invoke(e);
    if (e.type == ArmatureEvent::kFrameEvent)
        m_FrameEvent.Invoke(e.name);
    else if (e.type == ArmatureEvent::kComplete)
        m_Complete.Invoke(e.animationName);
}

Image* Armature::bone(const std::string& boneName) const {
    int i = m_Data ? m_Data->BoneIndex(boneName) : -1;
    return i >= 0 && i < static_cast<int>(m_Bones.size()) ? m_Bones[i].Get() : nullptr;
}

void Armature::Update() {
    m_Animation.Advance(Time::deltaTime());
}

void Armature::OnCloned(const CloneMap& map) {
    m_Display.Remap(map);
    for (auto& b : m_Bones) b.Remap(map);
}

} // namespace Engine
