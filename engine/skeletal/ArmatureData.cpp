/*
 * Reads armatures from JSON and links their animation keys to bones. Load fetches the settings and
 * passes them to FromJson, which fills the data through the Read helpers and ends with Prepare.
 * The helpers throw on malformed values and FromJson turns exceptions into a warning and null, so
 * a caller gets a fully read armature or none. Armature relies on the indices Prepare stores and
 * on FindAnimation and BoneIndex for lookups by name.
 */
#include "engine/skeletal/ArmatureData.h"

#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace Engine {

namespace {

using nlohmann::json;

// Only an absent key takes the fallback. A wrong shape such as [4], or an element that is not a
// number, throws and rejects the whole document.
Vector2 ReadVector(const json& object, const char* key, Vector2 fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_array() || it->size() != 2)
        throw std::runtime_error(std::string("'") + key + "' is not [x, y]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

ArmatureFrameData ReadFrame(const json& j) {
    ArmatureFrameData frame;
    // The short form "miner_0" gives the same frame as an object holding nothing but that sprite.
    if (j.is_string()) {
        frame.sprite = j.get<std::string>();
        return frame;
    }
    if (!j.is_object()) throw std::runtime_error("a frame is neither a sprite name nor an object");
    frame.sprite = j.value("sprite", std::string());
    if (auto it = j.find("bones"); it != j.end()) {
        if (!it->is_object()) throw std::runtime_error("a frame's 'bones' is not an object");
        for (auto& [bone, pose] : it->items()) {
            ArmatureBoneKey key;
            key.bone = bone;
            // The defaults change nothing: no offset, no turn, a scale of 1 and the bone's own
            // sprite. A pose that is not an object is rejected when value() throws.
            key.offset = ReadVector(pose, "offset", {});
            key.rotation = pose.value("rotation", 0.f);
            key.scale = ReadVector(pose, "scale", {1, 1});
            key.sprite = pose.value("sprite", std::string());
            frame.bones.push_back(std::move(key));
        }
    }
    return frame;
}

ArmatureAnimationData ReadAnimation(const json& j) {
    ArmatureAnimationData anim;
    // The name and the frames are required, as at() throws without them. An empty frame list is
    // accepted, and the playback code copes with it.
    anim.name = j.at("name").get<std::string>();
    anim.frameRate = j.value("frameRate", 24.f);
    anim.playTimes = j.value("playTimes", 0);
    // Playback divides by the frame rate, so zero is refused here along with negative rates.
    if (anim.frameRate <= 0)
        throw std::runtime_error("animation '" + anim.name + "' has no positive frame rate");
    for (auto& f : j.at("frames")) anim.frames.push_back(ReadFrame(f));
    if (auto it = j.find("events"); it != j.end())
        for (auto& e : *it)
            anim.events.push_back({e.at("frame").get<int>(), e.at("name").get<std::string>()});
    return anim;
}

} // namespace

const ArmatureAnimationData* ArmatureData::FindAnimation(std::string_view animationName) const {
    // The first of two equal names wins. The pointer leads into `animations` and is kept by the
    // playing state, so the vector must not change while an animation is in use.
    for (auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

int ArmatureData::BoneIndex(std::string_view boneName) const {
    // The index also selects the bone's image in Armature, which builds its images in this order.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

// Can be run again, as happens when loaded data is given to Armature::SetData: the indices are
// worked out afresh, and keys already dropped do not warn twice.
void ArmatureData::Prepare() {
    for (auto& anim : animations) {
        for (auto& frame : anim.frames) {
            for (auto it = frame.bones.begin(); it != frame.bones.end();) {
                it->boneIndex = BoneIndex(it->bone);
                if (it->boneIndex < 0) {
                    spdlog::warn("armature '{}': animation '{}' poses unknown bone '{}'", name, anim.name,
                                 it->bone);
                    // erase returns the key after the removed one, so the iterator moves on only
                    // in the other branch.
                    it = frame.bones.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Such an event stays in the list but is not raised, since playback enters frames 0 to
        // frameCount() - 1. In a 2-frame animation an event at frame 2 is already out of range.
        for (auto& e : anim.events)
            if (e.frame < 0 || e.frame >= anim.frameCount())
                spdlog::warn("armature '{}': event '{}' of '{}' is at frame {} of {}", name, e.name,
                             anim.name, e.frame, anim.frameCount());
    }
}

std::shared_ptr<ArmatureData> ArmatureData::FromJson(const json& document, const std::string& source) {
    try {
        if (!document.is_object()) throw std::runtime_error("not a JSON object");
        auto data = std::make_shared<ArmatureData>();
        // An unnamed armature goes by its source, so later warnings can still tell which one is
        // meant.
        data->name = document.value("name", source);
        data->atlas = document.value("atlas", std::string());
        data->size = ReadVector(document, "size", data->size);
        if (auto it = document.find("bones"); it != document.end())
            for (auto& b : *it) {
                ArmatureBoneData bone;
                bone.name = b.at("name").get<std::string>();
                bone.sprite = b.value("sprite", std::string());
                bone.position = ReadVector(b, "position", {});
                bone.rotation = b.value("rotation", 0.f);
                bone.scale = ReadVector(b, "scale", {1, 1});
                // Left at zero when absent, which makes ShowFrame use the sprite's own size.
                bone.size = ReadVector(b, "size", {});
                data->bones.push_back(std::move(bone));
            }
        // Unlike the bones, the animations member must be present, though it may be empty.
        for (auto& a : document.at("animations")) data->animations.push_back(ReadAnimation(a));
        data->Prepare();
        return data;
    } catch (const std::exception& e) {
        spdlog::warn("armature '{}' is malformed: {}", source, e.what());
        return nullptr;
    }
}

std::shared_ptr<ArmatureData> ArmatureData::Load(const std::string& path) {
    auto settings = Resources::LoadSettings(path);
    if (!settings) return nullptr; // Resources has said what is missing
    // The path serves as the source, naming the asset in warnings and standing in for a missing
    // name.
    return FromJson(settings->data(), path);
}

} // namespace Engine
