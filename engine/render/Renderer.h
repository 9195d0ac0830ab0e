#pragma once
#include "engine/assets/Sprite.h"
#include "engine/math/Vector.h"
#include "engine/render/CanvasViewport.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

class DrawList;

// How a window draws: through SDL's accelerated renderer (what phones and browsers have), or
// with our own software rasteriser into the window's surface.
enum class WindowDevice { Gpu, Software };

struct RenderConfig {
    int width = 540; // the window's or the offscreen picture's size in pixels
    int height = 960;
    std::string title = "Plintor";
    // The GPU window takes a hardware accelerated SDL renderer only; set, it takes SDL's own
    // software renderer as well (tests on the dummy video driver draw through it).
    bool allowUnacceleratedGpu = false;
    // A window with a pixel per screen pixel on high-density screens; false gives a pixel per
    // window point (the browser's window surface has no other).
    bool highDensity = true;
    // The window is made hidden and appears at Show(), so that it can appear with its first frame
    // in it rather than empty until that frame is drawn.
    bool startHidden = false;
};

// Where frames go: a window, or an offscreen picture for headless runs. Each backend is one
// file. The offscreen picture and the software window draw with our own rasteriser; the GPU
// window hands the same draw list to SDL's renderer, a triangle list per batch.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws one frame and shows it.
    virtual void Draw(const DrawList& list) = 0;
    // The output may no longer show the last frame (a window uncovered, resized): the next Draw
    // draws it whole.
    virtual void Invalidate() {}
    // Shows a window made hidden, with the last frame drawn in it; nothing where it shows already.
    virtual void Show() {}
    // The device lost everything it held (a GPU reset, a phone's GL context lost in the
    // background): what was uploaded is made again when next drawn, and the next Draw draws whole.
    virtual void DeviceReset() { Invalidate(); }
    // The last drawn frame as an RGBA32 picture; null (logged) before the first frame.
    virtual SurfacePtr CaptureFrame() = 0;
    // Writes the last drawn frame as a PNG; false (logged) when there is none or the write failed.
    bool Screenshot(const std::filesystem::path& file);

    // The letterbox for the current output size.
    virtual CanvasViewport viewport() const = 0;
    // A point in window coordinates (as mouse events give them) in canvas units.
    virtual Vector2 WindowToCanvas(Vector2 windowPoint) const = 0;
    // The window, or null offscreen.
    virtual SDL_Window* window() const { return nullptr; }
    // What draws the frames, for the log: "software", "gpu (opengl)", …
    virtual std::string device() const { return "software"; }
    int framesDrawn() const { return m_framesDrawn; }
    // False when the last Draw showed the same picture as the one before it.
    bool lastFrameChanged() const { return m_lastFrameChanged; }

protected:
    int m_framesDrawn = 0;
    bool m_lastFrameChanged = true;
};

// A resizable window drawn by the device asked for (SDL video must be initialised). The GPU
// device falls back to the software one, logged, when no accelerated renderer can be made.
// Null, logged, when no window can be made at all.
std::unique_ptr<Renderer> CreateWindowRenderer(const RenderConfig& config, WindowDevice device);
// The two window devices on their own, with no fallback: null, logged, when they cannot be made.
std::unique_ptr<Renderer> CreateGpuWindowRenderer(const RenderConfig& config);
std::unique_ptr<Renderer> CreateSoftwareWindowRenderer(const RenderConfig& config);
// our own software rasteriser drawing into a picture of the configured size: needs no video
// device, and the same list gives the same bytes on every run. Null, logged, on failure.
std::unique_ptr<Renderer> CreateOffscreenRenderer(const RenderConfig& config);

} // namespace Engine
