/*
 * Turns lists of drawing functions into PNG pages with a JSON index of where each sprite landed.
 * BuildAtlas drives the rest: it checks the list, asks PackShelves for positions, draws each
 * sprite on its own canvas and copies it onto a shared RGBA page. BleedColours then tints the
 * transparent pixels near the artwork, which has to wait until every sprite is in place. SavePng
 * writes the page before the index, so a failed image leaves no new index behind.
 */
#include "Atlas.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <set>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace AssetGen {

namespace {

constexpr int kPadding = 2;
constexpr int kPageWidth = 1024;

// Smallest power of two not below v: 1024 stays 1024, 1025 gives 2048, and zero or less gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Transparent pixels take the colour of their opaque neighbours, so a filtered edge
// does not fade towards black.
void BleedColours(std::vector<uint8_t>& px, int w, int h) {
    // Any alpha above zero counts as known, so soft edge pixels spread their colour too.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = px[i * 4 + 3] > 0;
    for (int pass = 0; pass < kPadding; ++pass) {
        // Newly filled pixels are marked in a copy, so each pass grows the colour by exactly one
        // pixel; marking them in place would smear it right and down within a single pass.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += px[j * 4 + k];
                        ++n;
                    }
                if (n == 0) continue;
                // Adding n / 2 rounds to nearest: a sum of 5 over 2 neighbours gives 3. Alpha is
                // left at zero, so the pixel stays invisible.
                for (int k = 0; k < 3; ++k) px[i * 4 + k] = static_cast<uint8_t>((sum[k] + n / 2) / n);
                next[i] = 1;
            }
        known.swap(next);
    }
}

} // namespace

SpriteDef Sliced(std::string name, int width, int height, float border, std::function<void(Canvas&)> draw) {
    SpriteDef def{std::move(name), width, height, std::move(draw)};
    std::fill(std::begin(def.border), std::end(def.border), border);
    return def;
}

std::vector<Placement> PackShelves(const std::vector<SpriteDef>& sprites, int padding, int& pageW,
                                   int& pageH) {
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Ties in height go to the wider sprite, and the stable sort keeps equal sizes in list order,
    // so the same list packs the same way each time.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sprites[a].height != sprites[b].height) return sprites[a].height > sprites[b].height;
        return sprites[a].width > sprites[b].width;
    });
    int widest = 0;
    for (const auto& s : sprites) widest = std::max(widest, s.width + 2 * padding);
    // For now pageW is the shelf limit, wide enough that any sprite fits at the start of a shelf.
    pageW = std::max(kPageWidth, NextPowerOfTwo(widest));

    std::vector<Placement> placed(sprites.size());
    int x = padding, y = padding, shelfHeight = 0, usedW = 0;
    for (size_t i : order) {
        const auto& s = sprites[i];
        // With padding 2, a 1000x50 sprite goes to (2, 2) and moves x to 1004. A 100x40 one would
        // then need 1106 of 1024, so it opens a shelf at (2, 54), and the page ends up 1004x96.
        if (x + s.width + padding > pageW) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        // Stored under the original index, not the sorted one, so callers can pair placements with
        // sprites.
        placed[i] = {x, y};
        x += s.width + padding;
        usedW = std::max(usedW, x);
        shelfHeight = std::max(shelfHeight, s.height);
    }
    // The page is cut to what the shelves fill: every row and column of it is decoded and kept
    // in memory by the game (a power-of-two page left nearly half of them empty), and every
    // renderer takes pages of any size.
    pageW = std::max(usedW, 1);
    pageH = y + shelfHeight + padding;
    return placed;
}

bool SavePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height) {
    // The surface borrows the pixels without copying them, so rgba must outlive it; freeing the
    // surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        spdlog::error("assetgen: cannot wrap {}x{} pixels: {}", width, height, SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) spdlog::error("assetgen: cannot write {}: {}", file.string(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool BuildAtlas(const AtlasDef& atlas, const std::filesystem::path& dir) {
    std::vector<SpriteDef> sprites = atlas.sprites();
    std::set<std::string> names;
    // Names must be unique within an atlas, and a bad entry stops the build before anything is
    // drawn or written.
    for (const auto& s : sprites)
        if (!names.insert(s.name).second || s.width <= 0 || s.height <= 0) {
            spdlog::error("assetgen: atlas {} has a duplicate or empty sprite '{}'", atlas.name, s.name);
            return false;
        }

    int pageW = 0, pageH = 0;
    auto placed = PackShelves(sprites, kPadding, pageW, pageH);
    std::vector<uint8_t> page(static_cast<size_t>(pageW) * pageH * 4, 0);
    nlohmann::ordered_json index;
    index["page"] = atlas.name + ".png";
    index["size"] = {pageW, pageH};
    // An ordered_json object keeps its members in a vector, so adding a key to index after this
    // could leave the reference dangling.
    auto& list = index["sprites"] = nlohmann::ordered_json::array();

    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        Canvas canvas(s.width, s.height);
        s.draw(canvas);
        auto px = canvas.ToRgba8();
        // Sprite rows are packed tightly while page rows are pageW pixels apart, hence one copy
        // per row.
        for (int row = 0; row < s.height; ++row)
            std::copy_n(&px[static_cast<size_t>(row) * s.width * 4], s.width * 4,
                        &page[(static_cast<size_t>(placed[i].y + row) * pageW + placed[i].x) * 4]);
        nlohmann::ordered_json entry;
        entry["name"] = s.name;
        // The rect counts y down from the top of the page, unlike the pivot, which counts up from
        // the bottom.
        entry["rect"] = {placed[i].x, placed[i].y, s.width, s.height};
        entry["pivot"] = {s.pivot[0], s.pivot[1]};
        entry["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
        list.push_back(std::move(entry));
    }
    BleedColours(page, pageW, pageH);

    if (!SavePng(dir / (atlas.name + ".png"), page, pageW, pageH)) return false;
    std::ofstream out(dir / (atlas.name + ".json"), std::ios::binary);
    out << index.dump(1) << '\n';
    // A failed open also ends up here, as writing to an unopened stream leaves it in a failed
    // state.
    if (!out) {
        spdlog::error("assetgen: cannot write the index of {}", atlas.name);
        return false;
    }
    return true;
}

} // namespace AssetGen
