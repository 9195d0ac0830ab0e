#pragma once
// Atlas building: each atlas is a list of named drawing functions; the builder draws
// them, packs them onto one page and writes "<name>.png" and its "<name>.json" index.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace AssetGen {

struct SpriteDef {
    std::string name;
    int width = 0, height = 0;
    std::function<void(Canvas&)> draw;
    float border[4] = {0, 0, 0, 0}; // left, bottom, right, top in pixels (sliced images)
    float pivot[2] = {0.5f, 0.5f};  // (0, 0) bottom-left, (0.5, 0.5) centre
};

// A sliced sprite: the same border on every side.
SpriteDef Sliced(std::string name, int width, int height, float border, std::function<void(Canvas&)> draw);

struct AtlasDef {
    std::string name;
    std::vector<SpriteDef> (*sprites)();
};

struct Placement {
    int x = 0, y = 0;
};

// Shelf packing, tallest first, `padding` pixels around every sprite, on shelves at most 1024
// pixels wide (wider where one sprite needs it). Gives the page size, cut to the space the
// sprites and their padding take, and one placement per sprite, in the order given.
std::vector<Placement> PackShelves(const std::vector<SpriteDef>& sprites, int padding, int& pageW,
                                   int& pageH);

// Writes <dir>/<name>.png and <dir>/<name>.json; false (and a logged error) on failure.
bool BuildAtlas(const AtlasDef& atlas, const std::filesystem::path& dir);

// Writes straight RGBA rows as a PNG.
bool SavePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace AssetGen
