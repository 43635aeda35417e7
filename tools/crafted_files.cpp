/*
 * Builds BMP files as strings of bytes and overwrites single fields in finished files. An image
 * starts from a BmpLayout: its pixels are made first, since wholeFile needs their length for the
 * sizes in the headers, and are then joined behind the file header, info header and palette.
 * Palette size, use of masks and row length each come from one small helper, so headers and pixels
 * agree. The two functions that alter a file work on their own copy and keep its length.
 */
#include "crafted_files.h"

#include "core/asset_files.h"

#include <array>
#include <cstdlib>

namespace {

// The bytes wholeFile puts before the info header: 2 letters and three fields of 4.
constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t uncompressed = 0;
constexpr std::uint32_t runLength8 = 1;
constexpr std::uint32_t bitFields = 3;
constexpr std::uint32_t sRgbSpace = 0x73524742;  // 'sRGB'

struct Colour {
    std::uint8_t r, g, b;
};

// The colour the game keys out first.
constexpr std::array<Colour, 4> pattern{
    {{colourKey.r, colourKey.g, colourKey.b}, {200, 60, 30}, {30, 120, 220}, {250, 250, 250}}};

// Appends the low `size` bytes of the value, lowest first, and drops the rest: 2835 in 4 bytes
// becomes 13 0b 00 00. A negative height arrives cast to unsigned, so -8 becomes f8 ff ff ff.
void put(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

int paletteSize(const BmpLayout& layout)
{
    return layout.bitsPerPixel <= 8 ? 1 << layout.bitsPerPixel : 0;
}

// Only headers of 108 bytes or more have room for masks. With a shorter one, 16-bit pixels are
// packed 5-5-5 and the file is marked uncompressed.
bool usesMasks(const BmpLayout& layout)
{
    return layout.infoHeaderSize >= 108 && (layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32);
}

// Rounds the row up to whole 32-bit words: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 = 3
// words, 12 bytes.
int rowBytes(const BmpLayout& layout)
{
    const int bits = std::abs(layout.width) * layout.bitsPerPixel;
    return (bits + 31) / 32 * 4;
}

std::string infoHeader(const BmpLayout& layout, std::uint32_t compression, std::uint32_t imageSize)
{
    std::string header;
    put(header, static_cast<std::uint32_t>(layout.infoHeaderSize), 4);
    if (layout.infoHeaderSize == 12) {
        put(header, static_cast<std::uint32_t>(layout.width), 2);
        put(header, static_cast<std::uint32_t>(layout.height), 2);
        put(header, 1, 2);
        put(header, static_cast<std::uint32_t>(layout.bitsPerPixel), 2);
        return header;
    }
    // The offsets in bmpField rest on this order: behind the 14-byte file header the depth falls
    // at 28, the compression at 30 and the colours used at 46. They do not fit the 12-byte header,
    // whose depth is at 24.
    put(header, static_cast<std::uint32_t>(layout.width), 4);
    put(header, static_cast<std::uint32_t>(layout.height), 4);
    put(header, 1, 2);
    put(header, static_cast<std::uint32_t>(layout.bitsPerPixel), 2);
    put(header, compression, 4);
    put(header, imageSize, 4);
    put(header, 2835, 4);  // 72 dots per inch, both ways
    put(header, 2835, 4);
    put(header, static_cast<std::uint32_t>(paletteSize(layout)), 4);
    put(header, 0, 4);
    if (layout.infoHeaderSize >= 108) {
        // These masks must match the packing in putPixel. Depths without masks get them too, to
        // fill the header to its stated size, but their compression field does not call for them.
        const bool wide = layout.bitsPerPixel == 32;
        put(header, wide ? 0x00ff0000u : 0xf800u, 4);
        put(header, wide ? 0x0000ff00u : 0x07e0u, 4);
        put(header, wide ? 0x000000ffu : 0x001fu, 4);
        put(header, wide ? 0xff000000u : 0u, 4);
        put(header, sRgbSpace, 4);
        header.append(36 + 12, '\0');  // colour-space end points and gamma
    }
    if (layout.infoHeaderSize >= 124) {
        put(header, 4, 4);        // rendering intent: perceptual
        header.append(12, '\0');  // no colour profile
    }
    return header;
}

std::string palette(const BmpLayout& layout)
{
    std::string bytes;
    for (int i = 0; i < paletteSize(layout); ++i) {
        const Colour c = pattern[static_cast<std::size_t>(i) % pattern.size()];
        bytes.push_back(static_cast<char>(c.b));
        bytes.push_back(static_cast<char>(c.g));
        bytes.push_back(static_cast<char>(c.r));
        // The 12-byte header goes with 3-byte palette entries, the longer ones with 4-byte
        // entries.
        if (layout.infoHeaderSize != 12) {
            bytes.push_back('\0');
        }
    }
    return bytes;
}

// Appends to the row, so x must run up from 0 without gaps.
void putPixel(std::string& row, const BmpLayout& layout, int x, const Colour& c)
{
    switch (layout.bitsPerPixel) {
    case 16:
        if (usesMasks(layout)) {
            put(row, static_cast<std::uint32_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3), 2);
        } else {
            put(row, static_cast<std::uint32_t>((c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3), 2);
        }
        break;
    case 24:
        put(row, static_cast<std::uint32_t>(c.b | c.g << 8 | c.r << 16), 3);
        break;
    case 32:
        put(row, static_cast<std::uint32_t>(c.b | c.g << 8 | c.r << 16) | 0xff000000u, 4);
        break;
    // The index comes from x alone and `c` is ignored, so these images have upright stripes, not
    // diagonal ones. At 4 bits, x = 4 starts a byte with index 4 shifted by 4, and x = 5 adds
    // index 5 unshifted: 0x45.
    default: {  // palette indices packed from the high bits down
        const int perByte = 8 / layout.bitsPerPixel;
        const int index = x % paletteSize(layout);
        const int shift = (perByte - 1 - x % perByte) * layout.bitsPerPixel;
        if (x % perByte == 0) {
            row.push_back('\0');
        }
        row.back() = static_cast<char>(row.back() | index << shift);
    }
    }
}

std::string pixelRows(const BmpLayout& layout)
{
    std::string pixels;
    for (int y = 0; y < std::abs(layout.height); ++y) {
        std::string row;
        for (int x = 0; x < std::abs(layout.width); ++x) {
            putPixel(row, layout, x, pattern[static_cast<std::size_t>(x + y) % pattern.size()]);
        }
        // Pads the row to the length the reader will step by; 3 pixels of 24 bits fill 9 bytes and
        // get 3 zeros.
        row.resize(static_cast<std::size_t>(rowBytes(layout)), '\0');
        pixels += row;
    }
    return pixels;
}

std::string wholeFile(const BmpLayout& layout, std::uint32_t compression, const std::string& pixels)
{
    const std::string header =
        infoHeader(layout, compression, static_cast<std::uint32_t>(pixels.size()));
    const std::string colours = palette(layout);
    // The default layout gives 14 + 40 + 0 = 54, and with 8 rows of 24 bytes a file size of 246.
    const std::size_t offset = fileHeaderSize + header.size() + colours.size();
    std::string bytes = "BM";
    put(bytes, static_cast<std::uint32_t>(offset + pixels.size()), 4);
    put(bytes, 0, 4);
    put(bytes, static_cast<std::uint32_t>(offset), 4);
    return bytes + header + colours + pixels;
}

}  // namespace

std::string bmpImage(const BmpLayout& layout)
{
    return wholeFile(layout, usesMasks(layout) ? bitFields : uncompressed, pixelRows(layout));
}

std::string rle8Image(std::int32_t width, std::int32_t height)
{
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        // A run's length is one byte, so a width of 600 is split into runs of 255, 255 and 90.
        for (int left = width; left > 0; left -= 255) {
            pixels.push_back(static_cast<char>(left < 255 ? left : 255));
            pixels.push_back(static_cast<char>(static_cast<std::size_t>(y) % pattern.size()));
        }
        // The length is given because the literal starts with a nul, which would otherwise end the
        // string at once.
        pixels += std::string("\0\0", 2);  // end of line
    }
    pixels += std::string("\0\1", 2);  // end of bitmap
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = 8;
    return wholeFile(layout, runLength8, pixels);
}

std::string bmpHeaders(const BmpLayout& layout)
{
    // With no pixels the image size is 0 and the file size equals the pixel offset, while width
    // and height still promise the whole image.
    return wholeFile(layout, usesMasks(layout) ? bitFields : uncompressed, "");
}

std::string withField(std::string bytes, std::size_t offset, std::uint32_t value, int size)
{
    // Stops at the end of the bytes: a field partly outside is written in part, one beyond the end
    // not at all.
    for (int i = 0; i < size && offset + static_cast<std::size_t>(i) < bytes.size(); ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return bytes;
}

namespace {

// The caller must have checked that the bytes exist. The cast to unsigned keeps a byte such as e8
// from being sign-extended: 03 e8 gives 1000.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

// Walks the face's table directory to the 'head' record and overwrites two bytes in that table,
// high byte first. Checksums are left as they were.
std::string withUnitsPerEm(std::string face, std::uint16_t unitsPerEm)
{
    constexpr std::size_t tableCountAt = 4;
    constexpr std::size_t firstRecordAt = 12;
    constexpr std::size_t recordSize = 16;
    constexpr std::size_t unitsPerEmInHead = 18;
    if (face.size() < firstRecordAt) {
        return face;
    }
    const std::uint32_t tables = bigEndian(face, tableCountAt, 2);
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t record = firstRecordAt + i * recordSize;
        // The table count is the face's own claim, so each record is checked to be there before
        // its offset is read.
        if (record + recordSize > face.size()) {
            break;
        }
        const std::size_t field = bigEndian(face, record + 8, 4) + unitsPerEmInHead;
        if (face.compare(record, 4, "head") == 0 && field + 2 <= face.size()) {
            face[field] = static_cast<char>(unitsPerEm >> 8);
            face[field + 1] = static_cast<char>(unitsPerEm & 0xff);
            break;
        }
    }
    return face;
}
