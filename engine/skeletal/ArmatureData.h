#pragma once
#include "engine/math/Vector.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// The rest pose of one bone: a sprite drawn as a child image of the armature, placed in
// the armature's local space (origin at its pivot).
struct ArmatureBoneData {
    std::string name;
    std::string sprite; // empty draws nothing until a frame gives one
    Vector2 position;
    float rotation = 0; // degrees, counter-clockwise
    Vector2 scale{1, 1};
    Vector2 size; // (0, 0) takes the sprite's own size
};

// One bone's pose in one frame, on top of its rest pose. A bone that a frame does not pose
// stands in its rest pose with its own sprite.
struct ArmatureBoneKey {
    std::string bone;
    Vector2 offset;
    float rotation = 0;
    Vector2 scale{1, 1};
    std::string sprite; // empty shows the bone's own sprite
    int boneIndex = -1; // filled by ArmatureData::Prepare
};

struct ArmatureFrameData {
    std::string sprite; // the body picture; empty hides it
    std::vector<ArmatureBoneKey> bones;
};

// A named event raised when the playhead enters `frame`.
struct ArmatureFrameEventData {
    int frame = 0;
    std::string name;
};

// A named animation: frames shown 1 / frameRate seconds each, played `playTimes` times
// when played with its default (0 is endlessly).
struct ArmatureAnimationData {
    std::string name;
    float frameRate = 24;
    int playTimes = 0;
    std::vector<ArmatureFrameData> frames;
    std::vector<ArmatureFrameEventData> events;

    int frameCount() const { return static_cast<int>(frames.size()); }
    // Seconds of one pass at the normal speed.
    float duration() const { return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0.f; }
};

// Everything an armature shows: the atlas its sprites come from, its bones and its named
// animations. Built in code or read from a settings asset (JSON):
//
//   {
//     "name": "miner", "atlas": "NewMainSpriteAtlas", "size": [120, 140],
//     "bones": [{"name": "pick", "sprite": "pick", "position": [30, 10],
//                "rotation": 0, "scale": [1, 1], "size": [40, 60]}],
//     "animations": [{
//       "name": "newAnimation_1", "frameRate": 12, "playTimes": 0,
//       "frames": ["miner_0",
//                  {"sprite": "miner_1", "bones": {"pick": {"offset": [0, 4], "rotation": -30,
//                                                          "scale": [1, 1], "sprite": "pick"}}}],
//       "events": [{"frame": 1, "name": "Event_StartEffect"}]
//     }]
//   }
//
// A frame is a sprite name or an object; every member but the names is optional.
struct ArmatureData {
    std::string name;
    std::string atlas;      // loaded by name through Resources when no atlas is given in code
    Vector2 size{100, 100}; // the armature's rectangle; the body picture fills it
    std::vector<ArmatureBoneData> bones;
    std::vector<ArmatureAnimationData> animations;

    const ArmatureAnimationData* FindAnimation(std::string_view animationName) const;
    int BoneIndex(std::string_view boneName) const; // -1 when there is no such bone
    // Resolves the bone names of the keys; keys of unknown bones are dropped with a warning.
    void Prepare();

    // Null, with a logged warning naming `source`, when the document is malformed.
    static std::shared_ptr<ArmatureData> FromJson(const nlohmann::json& document, const std::string& source);
    // Reads the settings asset at `path` ("armatures/miner").
    static std::shared_ptr<ArmatureData> Load(const std::string& path);
};

} // namespace Engine
