#pragma once
#include "engine/render/CanvasViewport.h"

#include <memory>
#include <vector>

#include <SDL.h>

namespace Engine {

class DrawList;
class SpritePage;

// Draws a draw list through an SDL renderer: one SDL_RenderGeometry call per batch, canvas
// units turned into output pixels by the viewport, the canvas clipped to its letterbox.
// Both render backends share it. Page textures are made on first use and parked in the
// page's textureCache; they die with the page, or with this painter's renderer.
class CanvasPainter {
public:
    explicit CanvasPainter(SDL_Renderer* renderer);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // Clears the whole output to the bar colour, then draws the list.
    void Paint(const DrawList& list, const CanvasViewport& viewport);

    // The texture of a page for this painter's renderer; null (logged once) when it cannot be made.
    SDL_Texture* TextureFor(SpritePage& page);

private:
    SDL_Renderer* m_renderer;
    std::shared_ptr<int> m_token; // cached textures check it to know whether their renderer still lives
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace Engine
