// GlRenderer: the window and its OpenGL renderer. It opens an SDL window (portrait by default,
// resizable, high-DPI aware, vsync) with an OpenGL 3.3 core context, or OpenGL ES 3.0 where that
// is what the platform has; under SDL_VIDEODRIVER=offscreen it renders the same pictures with no
// display at all. In the frame it is two systems: WindowEvents() turns the window's events into
// the game's input and lifecycle notices in PollInput (add it before the InputSystem), and the
// renderer itself draws the scene, then the UI overlay, then presents in LayoutAndRender (add it
// after the UI, which submits the overlay in its own LayoutAndRender). A window wider than the
// portrait game shows it between bars (letterbox.h): the game draws, points and is pictured in its
// area alone.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_frame_pacer.h"
#include "engine/render/gl/gl_overlay_pass.h"
#include "engine/render/gl/gl_scene_pass.h"
#include "engine/render/gl/sdl_events.h"
#include "engine/render/renderer.h"

struct SDL_Window;
class Application;

struct WindowSettings {
    int width = 720;          // window points; the framebuffer may be larger on high-DPI screens
    int height = 1280;
    bool vsync = true;
    int multisamples = 4;     // 0 for none
    // A software rasteriser pays twice the frame for multisampling (sf_bench_render, 720x1280 on
    // llvmpipe: 43 ms against 20), so there it goes without, unless pictures matter more than pace.
    bool multisampleInSoftware = false;
    bool esOnly = false;      // ask for OpenGL ES 3.0 alone, as a phone has it
    std::string title = "Strokeforge";
};

class GlRenderer final : public Renderer {
public:
    static constexpr float SLOW_MOTION_PUSH_IN = 1.2f;   // world units towards the view at the slowest

    // Null with error set when there is no video device, no GL context or a shader fails.
    static std::unique_ptr<GlRenderer> Open(Application& app, const WindowSettings& settings, std::string& error);
    ~GlRenderer() override;

    EngineSystem& WindowEvents() { return m_windowEvents; }
    void LayoutAndRender() override;
    bool Draws() const override { return true; }
    std::string SaveScreenshot(const std::string& path) override;
    // Draws the scene as it stands now and reads it back: rows top to bottom, 4 bytes a pixel.
    void CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height);

    int FramebufferWidth() const { return m_width; }
    int FramebufferHeight() const { return m_height; }
    bool IsEs() const { return m_es; }
    uint64_t PresentedFrames() const { return m_presented; }

private:
    class WindowEventSystem final : public EngineSystem {
    public:
        explicit WindowEventSystem(GlRenderer& renderer) : m_renderer(renderer) {}
        void PollInput() override { m_renderer.PollEvents(); }

    private:
        GlRenderer& m_renderer;
    };

    GlRenderer(Application& app, SDL_Window* window, void* context, bool es);
    void PollEvents();
    std::string InitPasses();
    void RefreshSize();
    void DrawEverything();

    Application& m_app;
    SDL_Window* m_window;
    void* m_context;
    bool m_es;
    int m_width = 1, m_height = 1;   // the framebuffer
    GameArea m_area;                 // the game's part of it
    SdlEvents m_events;
    WindowEventSystem m_windowEvents{*this};
    FrameBuilder m_frames;
    std::unique_ptr<GlScenePass> m_scene;
    std::unique_ptr<GlOverlayPass> m_overlay;
    std::unique_ptr<GlFramePacer> m_pacer = std::make_unique<GlFramePacer>();
    uint64_t m_presented = 0;
};
