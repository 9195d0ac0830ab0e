#pragma once
#include "engine/assets/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Pictures from bytes in memory (a download, a packed resource): any format SDL_image reads.
class PictureDecoder {
public:
    // A readable RGBA32 page named `name`; null, with `error` filled, when the bytes are no picture.
    static std::shared_ptr<SpritePage> Decode(std::string name, std::string_view bytes,
                                              std::string* error = nullptr);
};

} // namespace Engine
