// The animated PNG writer is checked by reading its file back: every chunk's length and checksum,
// the chunk order and sequence numbers a viewer needs, and each frame's pixels, decoded by
// stb_image from the frame's own chunks and laid over the frames before it.
#include "engine/render/apng_writer.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Width and height differ, so mixing them up cannot go unnoticed.
constexpr int W = 16, H = 12;

// Holds a chunk's four-letter type and its payload; the length and checksum are checked while
// reading and not kept.
struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// PNG stores its integers with the highest byte first, whatever the machine's own order; PutU32
// writes the same form.
uint32_t U32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fails the test on a broken signature, length or checksum.
std::vector<Chunk> ReadChunks(const std::vector<uint8_t>& file) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Chunk> chunks;
    if (file.size() < 8 || std::memcmp(file.data(), SIGNATURE, 8) != 0) {
        ADD_FAILURE() << "no PNG signature";
        return chunks;
    }
    size_t at = 8;
    // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. An empty chunk
    // such as IEND is therefore still read, and fewer than 12 bytes left over are reported after
    // the loop.
    while (at + 12 <= file.size()) {
        const uint32_t length = U32(&file[at]);
        // Checked before the data is copied, since a wrong length would make the copy read past
        // the buffer.
        if (at + 12 + length > file.size()) {
            ADD_FAILURE() << "chunk runs past the end of the file";
            return chunks;
        }
        Chunk chunk{std::string(reinterpret_cast<const char*>(&file[at + 4]), 4),
                    std::vector<uint8_t>(file.begin() + static_cast<long>(at + 8), file.begin() + static_cast<long>(at + 8 + length))};
        // The checksum covers the type and the data but not the length field, hence the start at +
        // 4 and the length + 4.
        const uLong crc = crc32(0, &file[at + 4], length + 4);
        EXPECT_EQ(U32(&file[at + 8 + length]), crc) << chunk.type << " checksum";
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "bytes after the last chunk";
    return chunks;
}

// Takes the file so far by value and returns it with one chunk added, so calls can be nested to
// build a whole PNG.
std::vector<uint8_t> WithChunk(std::vector<uint8_t> png, const char* type, const std::vector<uint8_t>& data) {
    PutU32(png, static_cast<uint32_t>(data.size()));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // An empty vector may give a null pointer, for which crc32 returns its start value and drops
    // the sum over the type; IEND, which has no data, needs this check.
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    PutU32(png, static_cast<uint32_t>(crc));
    return png;
}

// One frame's region as a still PNG of its own, decoded by stb_image.
std::vector<uint8_t> DecodeRegion(int width, int height, const std::vector<uint8_t>& zlibData) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    // 8 bits per channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    png = WithChunk(WithChunk(WithChunk(png, "IHDR", header), "IDAT", zlibData), "IEND", {});
    int w = 0, h = 0, channels = 0;
    uint8_t* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    std::vector<uint8_t> out;
    // If decoding fails or the size differs, the result stays empty, which the caller checks for.
    if (pixels && w == width && h == height) out.assign(pixels, pixels + static_cast<size_t>(w * h * 4));
    stbi_image_free(pixels);
    return out;
}

// Makes an image whose colours vary from pixel to pixel and whose alpha depends on the seed: 255
// for seed 0, 135 for seed 3. The casts wrap values above 255.
std::vector<uint8_t> Pattern(int seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(W * H * 4));
    for (int i = 0; i < W * H; ++i) {
        rgba[static_cast<size_t>(i * 4 + 0)] = static_cast<uint8_t>(i * 7 + seed * 31);
        rgba[static_cast<size_t>(i * 4 + 1)] = static_cast<uint8_t>(i * 3 + seed);
        rgba[static_cast<size_t>(i * 4 + 2)] = static_cast<uint8_t>((i / W) * 20);
        rgba[static_cast<size_t>(i * 4 + 3)] = static_cast<uint8_t>(255 - seed * 40);
    }
    return rgba;
}

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

}  // namespace

TEST(ApngWriter, EveryFrameDecodesAsItWasGiven) {
    std::vector<std::vector<uint8_t>> frames = {Pattern(0), Pattern(0), Pattern(0), Pattern(3)};
    // Flips the red byte of the pixels with x from 9 to 12 and y from 4 to 6, a rectangle of 4 by
    // 3.
    for (int y = 4; y < 7; ++y)   // a small change in the second frame: only its rectangle is stored
        for (int x = 9; x < 13; ++x) frames[1][static_cast<size_t>((y * W + x) * 4)] ^= 0xFF;
    // Has to come after the change above, so that the third frame equals the second and not the
    // first.
    frames[2] = frames[1];         // an unchanged frame

    const std::string path = TempPath("sf_apng_writer_test.png");
    ApngWriter writer(path, W, H, 12);
    for (const auto& frame : frames) ASSERT_TRUE(writer.AddFrame(frame.data()));
    std::string error;
    ASSERT_TRUE(writer.Finish(&error)) << error;

    const std::vector<uint8_t> file = ReadFile(path);
    int w = 0, h = 0, channels = 0;
    uint8_t* still = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(still, nullptr) << "a viewer without animation cannot read the file";
    EXPECT_EQ(std::vector<uint8_t>(still, still + W * H * 4), frames[0]) << "the still picture is the first frame";
    stbi_image_free(still);

    const std::vector<Chunk> chunks = ReadChunks(file);
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    ASSERT_EQ(chunks[1].type, "acTL") << "the animation control comes before any image data";
    EXPECT_EQ(U32(&chunks[1].data[0]), frames.size()) << "frame count";

    // Plays the part of a viewer: it starts out transparent, and each region is laid over what the
    // frames before it left.
    std::vector<uint8_t> canvas(static_cast<size_t>(W * H * 4), 0);
    uint32_t sequence = 0;
    size_t frame = 0;
    // After IHDR and acTL each frame takes two chunks, its control and its data, and IEND is left
    // out by the i + 1 limit. Four frames make 2 + 4 * 2 + 1 = 11 chunks.
    for (size_t i = 2; i + 1 < chunks.size(); i += 2) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(chunks[i].type, "fcTL");
        const uint8_t* control = chunks[i].data.data();
        // Control and fdAT chunks share one run of numbers, while IDAT has none: the first frame
        // uses 0, the second 1 and 2, the third 3 and 4.
        EXPECT_EQ(U32(control), sequence++);
        const int width = static_cast<int>(U32(control + 4)), height = static_cast<int>(U32(control + 8));
        const int x0 = static_cast<int>(U32(control + 12)), y0 = static_cast<int>(U32(control + 16));
        ASSERT_LE(x0 + width, W);
        ASSERT_LE(y0 + height, H);
        // The delay is a fraction of two 16-bit numbers, numerator first, so 12 frames a second is
        // stored as 1 and 12.
        EXPECT_EQ(control[20] << 8 | control[21], 1);
        EXPECT_EQ(control[22] << 8 | control[23], 12) << "a frame lasts 1/12 s";
        if (frame == 1) {
            EXPECT_EQ(width * height, 4 * 3) << "only the changed rectangle";
        }

        std::vector<uint8_t> data = chunks[i + 1].data;
        if (frame == 0) {
            ASSERT_EQ(chunks[i + 1].type, "IDAT");
        } else {
            ASSERT_EQ(chunks[i + 1].type, "fdAT");
            EXPECT_EQ(U32(data.data()), sequence++);
            // An fdAT chunk is a sequence number followed by the same kind of compressed data as
            // IDAT, so without those 4 bytes it can be decoded as a still image.
            data.erase(data.begin(), data.begin() + 4);
        }
        const std::vector<uint8_t> region = DecodeRegion(width, height, data);
        ASSERT_FALSE(region.empty());
        // Rows are copied one at a time because the region is narrower than the canvas; they
        // replace the old pixels, alpha included, and are not blended.
        for (int y = 0; y < height; ++y)
            std::memcpy(&canvas[static_cast<size_t>(((y0 + y) * W + x0) * 4)], &region[static_cast<size_t>(y * width * 4)],
                        static_cast<size_t>(width * 4));
        ASSERT_LT(frame, frames.size());
        EXPECT_EQ(canvas, frames[frame]);
        ++frame;
    }
    // Catches a file that ends early, since the loop would simply stop after fewer frames.
    EXPECT_EQ(frame, frames.size());
    std::filesystem::remove(path);
}

TEST(ApngWriter, FailuresNameTheFileAndWhy) {
    struct Case { const char* what; std::string path; int frames; const char* reason; };
    const std::string missingDirectory = TempPath("sf_no_such_directory") + "/clip.png";
    const Case cases[] = {
        {"directory missing", missingDirectory, 1, "cannot open"},
        {"no frame given",    TempPath("sf_apng_empty.png"), 0, "at least one frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> frame = Pattern(1);
        ApngWriter writer(c.path, W, H, 10);
        // The result of AddFrame is not checked here: the failure has to be reported by Finish,
        // with both the path and the reason in its message.
        for (int i = 0; i < c.frames; ++i) writer.AddFrame(frame.data());
        std::string error;
        EXPECT_FALSE(writer.Finish(&error));
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        std::filesystem::remove(c.path);
    }
}
