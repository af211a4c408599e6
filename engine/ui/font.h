// Font: one of the game's two faces (DejaVu Sans and DejaVu Sans Bold from the system fonts
// package), read once at first use. Metrics are asked for at a pixel size, the em size of the text
// on screen. A code point the face lacks reports glyph MISSING_GLYPH: layout gives it the advance
// of a box and the atlas draws an empty box for it. A face whose file cannot be read logs one error
// and then draws every character as a box, so the game still runs.
#pragma once
#include <memory>
#include <string>
#include <vector>

enum class FontStyle { Regular, Bold };

struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;   // top-left corner from the pen on the baseline, y down
    std::vector<uint8_t> coverage;  // width * height, rows top first
};

class Font {
public:
    static constexpr int MISSING_GLYPH = 0;

    static Font& Get(FontStyle style);
    static std::string PathOf(FontStyle style);

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Loaded() const { return m_info != nullptr; }
    int GlyphIndex(char32_t codepoint) const;        // MISSING_GLYPH when the face lacks it
    float Ascent(float pixelSize) const;             // above the baseline, positive
    float Descent(float pixelSize) const;            // below the baseline, positive
    float LineHeight(float pixelSize) const;
    float Advance(int glyph, float pixelSize) const;
    float Kerning(int left, int right, float pixelSize) const;
    GlyphBitmap Render(int glyph, float pixelSize) const;   // a hollow box for MISSING_GLYPH

private:
    struct Info;
    float Scale(float pixelSize) const;

    std::vector<uint8_t> m_file;
    std::unique_ptr<Info> m_info;
    int m_ascent = 0, m_descent = 0, m_lineGap = 0, m_unitsPerEm = 1;
};
