/*
 * Opens a window with a context the machine can give, then carries each frame from input to
 * present. Open tries the context choices, loads the entry points, may start over without
 * multisampling, and builds the passes; once the renderer object exists, its destructor undoes
 * window, context and SDL video. RefreshSize derives the area that events, passes and captures
 * share, at opening and after a resize. LayoutAndRender and CaptureFrame both draw through
 * DrawEverything, but only the former advances the effects and presents.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>

#include <SDL.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/display.h"
#include "engine/base/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/camera_shake.h"
#include "engine/render/overlay.h"
#include "engine/render/particles.h"
#include "engine/render/presentation.h"
#include "engine/scene/application.h"
#include "engine/scene/slow_motion.h"

namespace {

// Empty when the whole file is written, else what went wrong with the system's reason.
std::string WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write \"" + path + "\": " + std::strerror(errno);
    // The flush pushes buffered bytes to the system, so a full disk shows here and not only at the
    // close.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Kept before fclose, which may overwrite errno; the message uses this reason when the write
    // failed and the newer one when only the close did.
    const int reason = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) return "cannot write \"" + path + "\": " + std::strerror(written ? errno : reason);
    return "";
}

struct ContextChoice {
    int profile, major, minor, samples;
};

// Desktop core first, then ES for phones and GLES-only drivers; each with and without multisampling.
SDL_Window* OpenWindow(const WindowSettings& s, void*& context, bool& es, std::string& error) {
    const int samples = s.multisamples;
    const ContextChoice choices[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, samples}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0},
                                     {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, samples}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0}};
    for (const ContextChoice& c : choices) {
        // With esOnly the two desktop choices are passed over, leaving ES with and without
        // samples.
        if (s.esOnly && c.profile != SDL_GL_CONTEXT_PROFILE_ES) continue;
        // Attributes persist between attempts, so each choice starts from SDL's defaults.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, c.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, c.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, c.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, c.samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, c.samples);
        // The window is made anew for each choice, because SDL picks its pixel format, samples
        // included, from the attributes set before creation.
        SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            error = SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        es = c.profile == SDL_GL_CONTEXT_PROFILE_ES;
        return window;
    }
    // error now holds the last attempt's reason. It may also hold an earlier one when a window was
    // returned, so callers go by the pointer.
    return nullptr;
}

// Looks for a part of the name, since drivers add details around it, as in "llvmpipe (LLVM ...)".
// The match is case-sensitive.
bool IsSoftwareRasteriser(const std::string& name) {
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

// With no display SDL falls back to its offscreen driver by itself, and the game would play in a
// window nobody sees; that driver is for runs that ask for it by name.
bool OffscreenUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcasecmp(driver, "offscreen") != 0) return false;
    std::string asked = SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "";
    for (char& c : asked) c = static_cast<char>(SDL_tolower(c));
    // A search rather than a comparison, so a list of drivers that includes offscreen counts as
    // asking for it.
    return asked.find("offscreen") == std::string::npos;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Open(Application& app, const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    if (OffscreenUnasked()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset; SDL_VIDEODRIVER=offscreen draws without one)";
        return nullptr;
    }
    void* context = nullptr;
    bool es = false;
    SDL_Window* window = OpenWindow(settings, context, es, error);
    if (!window) {
        error = "cannot open an OpenGL 3.3 or OpenGL ES 3.0 window: " + error;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here the renderer owns window, context and SDL video, so the failures below just return
    // and let its destructor clean up.
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(app, window, context, es));
    if (const std::string missing = gl::Load(); !missing.empty()) {
        error = "the OpenGL driver lacks " + missing;
        return nullptr;
    }
    // Copied into a string, because the driver's text goes with the context, and the log line
    // below needs it after the reset.
    const std::string rendererName = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    if (settings.multisamples > 0 && !settings.multisampleInSoftware && IsSoftwareRasteriser(rendererName)) {
        // The old window and context go before the new ones are made. The second call has
        // multisamples 0, which fails this test, so it cannot recurse further.
        renderer.reset();
        WindowSettings plain = settings;
        plain.multisamples = 0;
        Log::Info("multisampling off on the software rasteriser ", rendererName);
        return Open(app, plain, error);
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    if (std::string problem = renderer->InitPasses(); !problem.empty()) {
        error = "shader build failed: " + problem;
        return nullptr;
    }
    renderer->RefreshSize();
    // Asks what the driver granted, which may differ from the settings: a fallback to a choice
    // without samples logs 0.
    GLint samples = 0;
    gl::GetIntegerv(GL_SAMPLES, &samples);
    Log::Info("window ", renderer->m_width, "x", renderer->m_height, " with ", reinterpret_cast<const char*>(gl::GetString(GL_VERSION)),
              ", ", samples, " samples a pixel");
    return renderer;
}

GlRenderer::GlRenderer(Application& app, SDL_Window* window, void* context, bool es)
    : m_app(app), m_window(window), m_context(context), m_es(es) {
    Presentation::SetDrawn(true);
}

// The passes and the pacer are released by hand because members are otherwise destroyed after this
// body, when the context their GL calls need is already deleted.
GlRenderer::~GlRenderer() {
    Presentation::SetDrawn(false);
    m_scene.reset();     // GPU objects go while the context still exists
    m_overlay.reset();
    m_pacer.reset();
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Needs gl::Load() to have succeeded. On an error the passes built so far stay in their members
// and go with the renderer.
std::string GlRenderer::InitPasses() {
    m_scene = std::make_unique<GlScenePass>();
    if (std::string e = m_scene->Init(m_es); !e.empty()) return e;
    m_overlay = std::make_unique<GlOverlayPass>();
    return m_overlay->Init(m_es);
}

// Keeps two sizes apart: the window's in points and the drawable's in pixels. A 720x1280 window on
// a screen of double density has a 1440x2560 drawable. The events get both, while the letterbox is
// computed in pixels and the rest of the engine is told the area's size alone.
void GlRenderer::RefreshSize() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
    if (m_width <= 0 || m_height <= 0) {   // some drivers report no drawable before the first frame
        m_width = windowWidth;
        m_height = windowHeight;
    }
    m_area = LetterboxFor(m_width, m_height);
    m_events.SetSizes(windowWidth, windowHeight, m_width, m_height, m_area);
    Display::SetSize(m_area.w, m_area.h);
}

void GlRenderer::PollEvents() {
    SDL_Event event;
    // Handle stands first in the "or" below, so events after a resize are still handled. The sizes
    // are refreshed once, after the queue is empty.
    bool resized = false;
    while (SDL_PollEvent(&event)) resized = m_events.Handle(event, m_app) || resized;
    if (resized) RefreshSize();
}

// The order is the layering: scene, UI, then the meshes that belong over the UI. The scene pass
// must draw first, as it stores the area DrawOverUi uses.
void GlRenderer::DrawEverything() {
    const RenderFrame& frame = m_frames.Build(m_app.GetScene());
    m_scene->Draw(frame, m_width, m_height, m_area);
    m_overlay->Draw(Overlay::Current(), m_area);
    m_scene->DrawOverUi(frame);
}

void GlRenderer::LayoutAndRender() {
    // The effects move on before the drawing, so this frame shows them. The shake takes unscaled
    // time and keeps its pace while the game is slowed.
    Particles::Instance().Advance(m_app.PresentedDeltaTime());
    CameraShake::Instance().Advance(m_app.GetScene().Clock().UnscaledDeltaTime());
    // Set anew each frame, so the view returns as the slowing ends: a depth of 0.5 pushes in by
    // 0.6 units, a depth of 0 by none.
    CameraShake::Instance().SetPushIn(SLOW_MOTION_PUSH_IN * SlowMotion::Instance().Depth());
    DrawEverything();
    SDL_GL_SwapWindow(m_window);
    m_pacer->FramePresented();
    ++m_presented;
}

void GlRenderer::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    DrawEverything();   // the scene as it stands, into the back buffer, which is not presented
    const GameArea& a = m_area;   // the game's picture, without the letterbox bars
    width = a.w;
    height = a.h;
    const size_t row = static_cast<size_t>(a.w) * 4;
    rgba.resize(row * static_cast<size_t>(a.h));
    // Rows are packed without padding, which the row size above counts on.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(a.x, a.y, a.w, a.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // A camera's background colour may have cleared the back buffer with an alpha below 1, and the
    // picture would then be see-through. Alpha is every fourth byte: 3, 7, 11 and so on.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;   // the window is opaque
    // OpenGL's rows run bottom-up, a picture file's top-down.
    for (int y = 0; y < a.h / 2; ++y) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * y), rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * (a.h - 1 - y)));
    }
}

std::string GlRenderer::SaveScreenshot(const std::string& path) {
    if (path.empty()) return "the path is empty";
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    CaptureFrame(pixels, width, height);
    // Encoded in memory and written here, so a failed open or write is told with the system's
    // reason (the library's own writer does not check its writes).
    std::vector<unsigned char> png;
    // A lambda without captures, since the library takes a plain function pointer; the target
    // vector comes through the context argument.
    auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4)) {
        return "cannot encode the picture for \"" + path + "\"";
    }
    return WriteWholeFile(path, png);
}
