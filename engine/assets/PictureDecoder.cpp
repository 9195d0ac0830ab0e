#include "engine/assets/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

std::shared_ptr<SpritePage> PictureDecoder::Decode(std::string name, std::string_view bytes,
                                                   std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<SpritePage> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (bytes.empty()) return fail("no bytes");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SurfacePtr surface(IMG_Load_RW(rw, 1));
    if (!surface) return fail(std::string("not a picture: ") + IMG_GetError());
    auto page = SpritePage::Create(std::move(name), std::move(surface));
    if (!page) return fail("the picture cannot be converted to RGBA");
    return page;
}

} // namespace Engine
