#pragma once
#include "framework/SingletonBehaviour.h"

// Resource paths of the picture folders: templates of pictures, backgrounds and previews.
class ResourcesManager : public NoxUtils::SingletonBehaviour<ResourcesManager> {
public:
    static constexpr const char* SPRITE_LOAD_PATH = "atlas/pic";
    static constexpr const char* PAPER_LOAD_PATH = "bg/bg";
    static constexpr const char* PREVIEW_PATH = "preview";
};
