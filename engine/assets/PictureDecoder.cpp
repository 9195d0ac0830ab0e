#include "engine/assets/PictureDecoder.h"

#include "engine/assets/PictureLibrary.h"
#include <SDL.h>

#ifdef PLINTOR_PNG_DIRECT
#include <csetjmp>
#include <cstring>

#include <png.h>
#endif

namespace Engine {

#ifdef PLINTOR_PNG_DIRECT

namespace {

// The largest page read here; larger pictures go the general way.
constexpr uint32_t kMaxDirectSide = 16384;

uint32_t BigEndian(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// A PNG of 8-bit RGBA rows, not interlaced (the kind the asset generator writes its pages in).
bool IsPlainRgbaPng(std::string_view bytes) {
    if (bytes.size() < 33 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return false;
    const char* ihdr = bytes.data() + 8; // length, "IHDR", width, height, depth, colour type, ..., interlace
    if (BigEndian(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return false;
    const uint32_t w = BigEndian(ihdr + 8), h = BigEndian(ihdr + 12);
    return w > 0 && h > 0 && w <= kMaxDirectSide && h <= kMaxDirectSide && ihdr[16] == 8 && ihdr[17] == 6 &&
           ihdr[20] == 0;
}

struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t at;
    char problem[160];
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > source->size - source->at) png_error(png, "the picture ends early");
    std::memcpy(out, source->data + source->at, n);
    source->at += n;
}

void PngFailed(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::strncpy(source->problem, message ? message : "unreadable", sizeof source->problem - 1);
    std::longjmp(png_jmpbuf(png), 1);
}

void PngWarned(png_structp, png_const_charp) {}

// The rows as they are in the file, in an RGBA32 surface: what SDL_image gives for such a file
// (it reads it with libpng too, with nothing to transform). Null, with the reason, when libpng
// refuses the bytes. Only plain data lives across the jump libpng takes on an error.
SDL_Surface* ReadPlainRgbaPng(std::string_view bytes, PngSource& source) {
    source = PngSource{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngFailed, PngWarned);
    if (!png) {
        std::strncpy(source.problem, "out of memory", sizeof source.problem - 1);
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        SDL_free(rows);
        SDL_FreeSurface(surface);
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    if (!info) png_error(png, "out of memory");
    png_set_read_fn(png, &source, ReadPngBytes);
    png_set_user_limits(png, kMaxDirectSide, kMaxDirectSide);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || colour != PNG_COLOR_TYPE_RGBA || interlace != PNG_INTERLACE_NONE)
        png_error(png, "not 8-bit RGBA rows");
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (!surface) png_error(png, "no memory for the picture");
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * h));
    if (!rows) png_error(png, "no memory for the picture");
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    SDL_free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

} // namespace

#endif

std::shared_ptr<SpritePage> PictureDecoder::Decode(std::string name, std::string_view bytes,
                                                   std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<SpritePage> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (bytes.empty()) return fail("no bytes");
#ifdef PLINTOR_PNG_DIRECT
    // The atlases' pages are read without opening SDL_image and the format libraries under it,
    // which would cost the start a few milliseconds before its first page.
    if (IsPlainRgbaPng(bytes)) {
        PngSource source;
        SurfacePtr surface(ReadPlainRgbaPng(bytes, source));
        if (!surface) return fail(std::string("not a picture: ") + source.problem);
        auto page = SpritePage::Create(std::move(name), std::move(surface));
        if (!page) return fail("the picture cannot be converted to RGBA");
        return page;
    }
#endif
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SurfacePtr surface(PictureLibrary::Shared().Read(rw));
    if (!surface) return fail(std::string("not a picture: ") + SDL_GetError());
    auto page = SpritePage::Create(std::move(name), std::move(surface));
    if (!page) return fail("the picture cannot be converted to RGBA");
    return page;
}

} // namespace Engine
