#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/skeletal/ArmatureAnimation.h"
#include "engine/skeletal/ArmatureData.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Image;
class Sprite;
class SpriteAtlas;

// An animated figure: a body picture and a few bones, each a child image of this object,
// switched and posed frame by frame by the named animations of its data. The children
// ("Display", then one per bone, named after it) are made when the data is set; the
// object's rectangle takes the data's size and the body picture fills it.
class Armature : public Behaviour {
public:
    using Listener = std::function<void(const ArmatureEvent&)>;

    Armature();
    Armature(const Armature& other);

    const std::shared_ptr<ArmatureData>& data() const { return m_Data; }
    // Builds the figure for `data` (its sprites from `atlas`, or from the atlas the data
    // names when null) and shows the first frame of its first animation, not playing.
    void SetData(std::shared_ptr<ArmatureData> data, std::shared_ptr<SpriteAtlas> atlas = nullptr);
    const std::shared_ptr<SpriteAtlas>& atlas() const { return m_Atlas; }

    ArmatureAnimation& animation() { return m_Animation; }
    const ArmatureAnimation& animation() const { return m_Animation; }

    // Listens to one type of event (ArmatureEvent::kFrameEvent, kLoopComplete, kComplete);
    // the token removes it again.
    int AddEventListener(const std::string& type, Listener listener);
    void RemoveEventListener(int token);
    // Told the name of every frame event, and the animation's name when one completes.
    UIEvent<const std::string&>& frameEvent() { return m_FrameEvent; }
    UIEvent<const std::string&>& complete() { return m_Complete; }

    // The body picture and the bone images, for checks and for tinting.
    Image* display() const { return m_Display.Get(); }
    Image* bone(const std::string& boneName) const;

    void Update() override;
    // Every frame while an animation plays.
    double NextChangeIn() const override { return m_Animation.isPlaying() ? 0 : kNever; }
    void OnCloned(const CloneMap& map) override;

private:
    friend class ArmatureAnimation;
    void ShowFrame(const ArmatureAnimationData& anim, int frame);
    void Dispatch(const ArmatureEvent& e);
    void Build();
    std::shared_ptr<Sprite> SpriteNamed(const std::string& spriteName);
    void ApplySprite(Image& image, const std::string& spriteName, Vector2 size);

    std::shared_ptr<ArmatureData> m_Data;
    std::shared_ptr<SpriteAtlas> m_Atlas;
    ArmatureAnimation m_Animation;
    Ref<Image> m_Display;
    std::vector<Ref<Image>> m_Bones;                                    // by bone index
    std::unordered_map<std::string, std::shared_ptr<Sprite>> m_Sprites; // looked up once per name
    std::vector<const ArmatureBoneKey*> m_PoseScratch; // the keys of the frame being shown, by bone
    UIEvent<const ArmatureEvent&> m_Events;
    UIEvent<const std::string&> m_FrameEvent;
    UIEvent<const std::string&> m_Complete;
};

} // namespace Engine
