#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "ranking/SoilBlockConfig.h"
#include "ranking/StudentInfo.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Armature;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Block {

// What one mine row shows: a layout and two provinces, the better ranked on the left. An entry
// with rankNum below 0 is an empty slot.
struct SoilBlockData {
    BlockFormPtr blockFormData;
    StudentInfo leftDataInfo;
    StudentInfo rightDataInfo;
};

// One row of the mine board: draws a layout's tiles, lamps and gem piles and two provinces' rank
// plates and miners. Its template sets every field but the tile images, which init() finds.
class SoilBlockItem : public Engine::Behaviour {
public:
    static constexpr const char* kAtlas = "NewMainSpriteAtlas";

    std::array<std::array<Engine::Ref<Engine::Image>, BlockFormData::kCols>, BlockFormData::kRows> imgMatrix;
    Engine::Ref<Engine::Image> left_rankImg;
    Engine::Ref<Engine::Text> left_rankNumTxt, left_rnameTxt, left_rnumTxt;
    Engine::Ref<Engine::Image> right_rankImg;
    Engine::Ref<Engine::Text> right_rankNumTxt, right_rnameTxt, right_rnumTxt;
    Engine::Ref<Engine::Image> leftLightIcon, rightLightIcon;
    Engine::Ref<Engine::RectTransform> leftWorker, rightWorker;
    Engine::Ref<Engine::RectTransform> leftGemParent, rightGemParent; // first child: the gem template
    Engine::Ref<Engine::Armature> leftArmature, rightArmature;

    // Finds the tile images: the children of "block" named "<row>_<column>".
    void init();
    void SetData(const SoilBlockData& data);
    // Redraws the six texts only.
    void RefreshUi(const SoilBlockData& data);

    static std::string GetSprite(int state);
    static std::string GetLightSprite(int state);
    // The tile code of a tile sprite name; 0 for any other name.
    static int GetState(const std::string& name);
    // Lays out a gem pile: one child per position (copies of the first child as needed), the
    // children beyond the positions hidden.
    static void CreateGem(const std::vector<Engine::Vector3>& positions, Engine::RectTransform& gemParent);

    // Authoring aids: the row as it stands (tiles, lamps, plates, visible gems) to the log.
    void logPos() const;
    void logGamPos() const;
};

} // namespace Block
