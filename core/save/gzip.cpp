#include "core/save/gzip.h"

#include <algorithm>

#include <zlib.h>

namespace {

constexpr int GZIP_HEADER = 16;        // added to the window bits: a gzip header and trailer
constexpr int MAX_WINDOW_BITS = 15;    // 32 KB, what every reader accepts
constexpr int MIN_WINDOW_BITS = 9;
constexpr size_t CHUNK = 16384;

// A window larger than the text finds nothing more to match, but its tables still cost ~256 KB a
// call, which the allocator maps and unmaps fresh each time. A window just over the text's size
// compresses the same and makes a save of small buckets several times faster.
int WindowBitsFor(size_t size) {
    int bits = MIN_WINDOW_BITS;
    while (bits < MAX_WINDOW_BITS && (size_t{1} << bits) < size + 262) ++bits;   // 262: zlib's look-ahead
    return bits;
}

}  // namespace

namespace Gzip {

std::string Compress(std::string_view bytes) {
    z_stream stream{};
    const int windowBits = WindowBitsFor(bytes.size());
    const int memLevel = std::max(1, std::min(8, windowBits - 7));
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits + GZIP_HEADER, memLevel, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);   // the buffer is deflateBound's size, so one call finishes
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> Decompress(std::string_view bytes, std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, MAX_WINDOW_BITS + GZIP_HEADER) != Z_OK) {
        error = "gzip: cannot start the decompressor";
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[CHUNK];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = CHUNK;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            error = "gzip: the data ends before the end of the compressed stream";
            break;
        }
        if (status != Z_OK && status != Z_STREAM_END) {
            error = std::string("gzip: ") + (stream.msg ? stream.msg : "the data is not gzip");
            break;
        }
        out.append(buffer, CHUNK - stream.avail_out);
        if (out.size() > MAX_DECOMPRESSED_BYTES) {
            error = "gzip: the data unpacks to more than " + std::to_string(MAX_DECOMPRESSED_BYTES) + " bytes";
            break;
        }
    }
    const bool trailing = status == Z_STREAM_END && stream.avail_in > 0;
    inflateEnd(&stream);
    if (!error.empty()) return std::nullopt;
    if (trailing) {
        error = "gzip: " + std::to_string(stream.avail_in) + " bytes follow the end of the compressed stream";
        return std::nullopt;
    }
    return out;
}

}  // namespace Gzip
