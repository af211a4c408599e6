#include "engine/render/gl/gl_frame_pacer.h"

namespace {
// A GPU that has not finished a frame in a second is stuck; waiting longer would freeze the game
// rather than let it carry on a little ahead.
constexpr GLuint64 WAIT_LIMIT_NS = 1'000'000'000;
}  // namespace

GlFramePacer::~GlFramePacer() {
    for (GLsync& fence : m_fences) {
        if (fence) gl::DeleteSync(fence);
        fence = nullptr;
    }
}

void GlFramePacer::FramePresented() {
#ifdef __EMSCRIPTEN__
    // A page presents when it hands the frame back to the browser, which queues at most one: there
    // is nothing to bound, and WebGL would not wait on a fence anyway.
    return;
#endif
    GLsync& oldest = m_fences[static_cast<size_t>(m_next)];
    if (oldest) {
        gl::ClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_LIMIT_NS);
        gl::DeleteSync(oldest);
    }
    oldest = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m_next = (m_next + 1) % MAX_FRAMES_AHEAD;
}
