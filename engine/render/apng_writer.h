// ApngWriter: writes RGBA frames as an animated PNG, for short clips of play (the README's battle,
// replays). Frames are compressed as they come and written straight to the file; only the previous
// frame is kept, so that each later frame stores just the rectangle that changed. The frame count
// in the header is written last, when Finish knows it. The first frame is also the file's still
// picture, so a viewer without animation shows it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class ApngWriter {
public:
    // Rows top to bottom, 4 bytes per pixel, width * height * 4 bytes a frame; fps frames a second.
    ApngWriter(std::string path, int width, int height, int fps);
    ~ApngWriter();
    ApngWriter(const ApngWriter&) = delete;
    ApngWriter& operator=(const ApngWriter&) = delete;

    // False once anything failed; the reason is kept for Finish.
    bool AddFrame(const uint8_t* rgba);
    // Completes the file. False, with the reason, when it could not be written or has no frame.
    bool Finish(std::string* error);

private:
    struct Rect { int x = 0, y = 0, width = 0, height = 0; };

    bool Open();
    Rect ChangedRect(const uint8_t* rgba) const;
    bool WriteFrame(const uint8_t* rgba, const Rect& rect);
    bool WriteChunk(const char type[4], const std::vector<uint8_t>& data);
    bool Fail(const std::string& why);

    std::string m_path;
    int m_width, m_height, m_fps;
    std::FILE* m_file = nullptr;
    long m_animationControlAt = 0;      // where the frame count goes once it is known
    uint32_t m_frames = 0;
    uint32_t m_sequence = 0;            // numbers every frame control and frame data chunk
    std::vector<uint8_t> m_previous;
    std::string m_error;
    bool m_finished = false;
};
