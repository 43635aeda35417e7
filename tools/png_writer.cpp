/*
 * Builds a whole PNG in memory, then writes it in one go. writePng lays down the signature and
 * passes the header, the deflated rows and an empty end chunk to appendChunk, which frames each
 * with its length and checksum. Failures end the tool through fail, so callers get no error back.
 */
#include "png_writer.h"

#include "raster.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

#include <zlib.h>

namespace {

void appendBigEndian(std::vector<Uint8>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<Uint8>(v >> shift));
    }
}

std::uint32_t crc32(const Uint8* data, std::size_t size)
{
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only then.
    std::uint32_t crc = ~0u;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The length counts the data alone, the checksum the type as well: the 13 byte header is checked
// over 17.
void appendChunk(std::vector<Uint8>& png, const char* type, const std::vector<Uint8>& data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::vector<Uint8> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    appendBigEndian(png, crc32(body.data(), body.size()));
}

// The rows deflated at zlib's best: the 192 and 512 pixel icons of the
// browser's web app would otherwise weigh a megabyte and more.
std::vector<Uint8> zlibDeflated(const std::vector<Uint8>& raw)
{
    // size goes in as the room available and comes back as the bytes used, hence the resize.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Uint8> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        fail("cannot compress an icon");
    }
    z.resize(size);
    return z;
}

}  // namespace

// rgba must hold size * size * 4 bytes; this is not checked.
void writePng(const std::filesystem::path& path, int size, const std::vector<Uint8>& rgba)
{
    std::vector<Uint8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Uint8> header;
    appendBigEndian(header, static_cast<std::uint32_t>(size));
    appendBigEndian(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    appendChunk(png, "IHDR", header);
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(size) * 4;
    std::vector<Uint8> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // filter type "none" for every row
        const auto row = rgba.begin() + y * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }
    appendChunk(png, "IDAT", zlibDeflated(raw));
    appendChunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        fail("cannot write " + path.string());
    }
}
