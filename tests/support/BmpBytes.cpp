#include "tests/support/BmpBytes.h"

#include <SDL.h>

namespace TestSupport {

std::string BmpBytes(SDL_Surface& surface) {
    // Room for the headers, a palette and every row padded to four bytes.
    std::string buffer(2048 + static_cast<size_t>(surface.h) * (static_cast<size_t>(surface.w) * 4 + 4),
                       '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    SDL_SaveBMP_RW(&surface, rw, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return buffer;
}

} // namespace TestSupport
