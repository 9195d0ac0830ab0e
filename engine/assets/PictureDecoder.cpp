#include "engine/assets/PictureDecoder.h"

#include "engine/assets/PictureLibrary.h"
#include <SDL.h>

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
    SurfacePtr surface(PictureLibrary::Shared().Read(rw));
    if (!surface) return fail(std::string("not a picture: ") + SDL_GetError());
    auto page = SpritePage::Create(std::move(name), std::move(surface));
    if (!page) return fail("the picture cannot be converted to RGBA");
    return page;
}

} // namespace Engine
